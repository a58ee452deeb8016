/*
 * Turns image files and surfaces into textures of the current renderer and cuts sprites out of
 * them. A sprite field goes through resolveSprite to Sprite::load, which asks the renderer's cache
 * by path, decodes the file and, for an SVG, keeps its bytes so that sourceFor can rasterise it
 * again at the size drawn. Textures, SVG data and reference caches hold the render device weakly,
 * so none of them keeps a renderer's device alive, and a reference with a path loads its sprite
 * again under the next renderer.
 */
#include "engine/render/Sprite.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Log.h"
#include "engine/content/ContentPath.h"
#include "engine/render/Renderer.h"

namespace engine {

Texture::Texture(std::weak_ptr<RenderDevice> device, SDL_Texture* tex, int w, int h)
    : device_(std::move(device)), tex_(tex), w_(w), h_(h) {}

Texture::~Texture() {
    // A renderer frees its textures itself when it goes.
    if (tex_ && !device_.expired()) SDL_DestroyTexture(tex_);
}

SDL_Texture* Texture::sdl() const {
    return device_.expired() ? nullptr : tex_;
}

// A texture whose device is gone matches nothing, not even a null `d`.
bool Texture::belongsTo(const RenderDevice* d) const {
    auto p = device_.lock();
    return p && p.get() == d;
}

std::shared_ptr<Texture> Texture::fromSurface(SDL_Surface* s) {
    Renderer* r = Renderer::get();
    if (!r || !s) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(r->sdl(), s);
    if (!t) {
        log::error("texture of {}x{} pixels: {}", s->w, s->h, SDL_GetError());
        return nullptr;
    }
    // SDL takes the blend mode from the surface; setting it here makes the texture blend by alpha
    // whatever the surface had.
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return std::make_shared<Texture>(r->device(), t, s->w, s->h);
}

std::shared_ptr<Texture> Texture::solid(int w, int h, Color c) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    // Clamps, then rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128, and 2.0 gives 255
    // instead of overflowing.
    auto b = [](float v) { return static_cast<Uint8>(clamp01(v) * 255 + 0.5f); };
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, b(c.r), b(c.g), b(c.b), b(c.a)));
    auto t = fromSurface(s);
    SDL_FreeSurface(s);
    return t;
}

// What an SVG sprite needs to be drawn at other sizes. `bySize` is keyed by quarter octaves (level
// 4 is twice the nominal size); nothing is evicted, but the clamp in sourceFor limits it to 33
// levels.
struct SvgSource {
    std::string file;
    std::string data;
    std::weak_ptr<RenderDevice> device;
    std::map<int, std::shared_ptr<Texture>> bySize;
};

// A 128 x 64 pixel region at 100 pixels per unit with a centred pivot spans (-0.64, -0.32) to
// (0.64, 0.32).
Rect Sprite::bounds() const {
    Vec2 s = size();
    return {{-pivot_.x * s.x, -pivot_.y * s.y}, {(1 - pivot_.x) * s.x, (1 - pivot_.y) * s.y}};
}

const std::shared_ptr<Texture>& Sprite::texture() const {
    return texture_;
}

bool Sprite::usable() const {
    return texture_ && texture_->sdl();
}

std::shared_ptr<Sprite> Sprite::create(std::shared_ptr<Texture> texture, IntRect region, Vec2 pivot,
                                       float pixelsPerUnit) {
    if (!texture) return nullptr;
    auto s = std::make_shared<Sprite>();
    // The position is clamped first because the size limits depend on it: in a texture 100 wide, x
    // 90 and w 20 leave w 10. A region wholly outside ends up with zero size.
    region.x = std::clamp(region.x, 0, texture->width());
    region.y = std::clamp(region.y, 0, texture->height());
    region.w = std::clamp(region.w, 0, texture->width() - region.x);
    region.h = std::clamp(region.h, 0, texture->height() - region.y);
    s->texture_ = std::move(texture);
    s->region_ = region;
    s->pivot_ = pivot;
    // size() divides by this, so zero and negative values fall back to 100.
    s->ppu_ = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
    return s;
}

std::shared_ptr<Sprite> Sprite::load(const std::string& path) {
    Renderer* r = Renderer::get();
    if (!r) return nullptr;
    auto& cache = r->spriteCache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::string file = content::findContent("sprites", path, {".svg", ".png"});
    if (file.empty()) {
        log::warn("sprite \"{}\": no .svg or .png under {}/sprites", path, content::contentDir());
        // Failures are cached as null, so a missing file is not searched for and logged again at
        // each call.
        cache[path] = nullptr;
        return nullptr;
    }
    SDL_Surface* surf = IMG_Load(file.c_str());
    if (!surf) {
        log::error("sprite \"{}\" ({}): {}", path, file, IMG_GetError());
        cache[path] = nullptr;
        return nullptr;
    }
    auto tex = Texture::fromSurface(surf);
    // Needs the surface's size, so it comes before the free. A failed upload makes create return
    // null, and that result is not cached: a later load tries again.
    auto s = create(tex, {0, 0, surf->w, surf->h});
    SDL_FreeSurface(surf);
    if (!s) return nullptr;
    // create leaves the path empty; only a sprite with a path can be fetched again after its
    // renderer is gone.
    s->path_ = path;
    if (file.size() > 4 && file.compare(file.size() - 4, 4, ".svg") == 0) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        auto svg = std::make_shared<SvgSource>();
        svg->file = file;
        svg->data = ss.str();
        svg->device = r->device();
        s->svg_ = std::move(svg);
    }
    cache[path] = s;
    return s;
}

Sprite::Source Sprite::sourceFor(float screenPixelsPerUnit) const {
    Source src;
    if (!texture_) return src;
    if (svg_ && region_.w > 0 && region_.h > 0 && !svg_->device.expired()) {
        // Quarter-octave steps: crisp at any zoom without rasterising on every scale change.
        float scale = screenPixelsPerUnit / ppu_;
        // Rounds up, so the raster is not smaller than the drawing within the clamp below. Scale
        // 2.5 gives log2 1.32, times 4 is 5.29, so level 6, or 2.83 times nominal; a 64 pixel side
        // becomes 182. The small subtraction keeps an exact step such as scale 2 at level 4
        // despite float error, and the floor on scale keeps log2 off zero.
        int level = static_cast<int>(std::ceil(std::log2(std::max(scale, 1e-3f)) * 4 - 1e-3f));
        level = std::clamp(level, -16, 16);
        auto& slot = svg_->bySize[level];
        if (!slot) {
            float s = std::exp2(level / 4.0f);
            Renderer* r = Renderer::get();
            int maxSize = r ? r->maxTextureSize() : 4096;
            int w = std::clamp(static_cast<int>(std::ceil(region_.w * s)), 1, maxSize);
            int h = std::clamp(static_cast<int>(std::ceil(region_.h * s)), 1, maxSize);
            // The stream only points into `data`, which must outlive it, and the sized SVG loader
            // leaves the stream open for the caller to close.
            SDL_RWops* rw =
                SDL_RWFromConstMem(svg_->data.data(), static_cast<int>(svg_->data.size()));
            SDL_Surface* surf = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
            if (rw) SDL_RWclose(rw);
            if (surf) {
                slot = Texture::fromSurface(surf);
                SDL_FreeSurface(surf);
            }
            // Storing the nominal texture in the slot keeps a failed rasterisation from being
            // repeated at each draw.
            if (!slot) slot = texture_;
        }
        // The raster holds the whole picture, so the default 0 to 1 coordinates stand. `bySize`
        // keeps ownership of the pointer.
        src.texture = slot.get();
        return src;
    }
    float tw = static_cast<float>(texture_->width()), th = static_cast<float>(texture_->height());
    src.texture = texture_.get();
    src.u0 = region_.x / tw;
    src.u1 = (region_.x + region_.w) / tw;
    src.v0 = region_.y / th;
    src.v1 = (region_.y + region_.h) / th;
    return src;
}

namespace {
// `loaded` with a null sprite records a failed load, so the same device is not asked again.
struct SpriteCacheEntry {
    std::shared_ptr<Sprite> sprite;
    std::weak_ptr<RenderDevice> device;
    bool loaded = false;
};
} // namespace

// Does not compare the path with the cached sprite: code that changes `ref.path` must also reset
// `ref.cache`, as SpriteRenderer::setSprite does.
Sprite* resolveSprite(const SpriteRef& ref) {
    Renderer* r = Renderer::get();
    if (!r) return nullptr;
    auto* e = static_cast<SpriteCacheEntry*>(ref.cache.get());
    if (e && e->loaded && !e->device.expired() && e->device.lock() == r->device())
        return e->sprite.get();
    // A run-time cut has no path to load from, so it is kept for as long as its texture still has
    // a device.
    if (ref.path.empty() && e && e->sprite && e->sprite->usable()) return e->sprite.get();
    if (ref.path.empty()) return nullptr;
    auto entry = std::make_shared<SpriteCacheEntry>();
    entry->sprite = Sprite::load(ref.path);
    entry->device = r->device();
    entry->loaded = true;
    ref.cache = entry;
    return entry->sprite.get();
}

void assignSprite(SpriteRef& ref, std::shared_ptr<Sprite> sprite) {
    auto entry = std::make_shared<SpriteCacheEntry>();
    ref.path = sprite ? sprite->path() : std::string();
    entry->sprite = std::move(sprite);
    // Without a renderer the device stays empty, and resolveSprite then falls through to the path
    // or to the usable() check.
    if (Renderer* r = Renderer::get()) entry->device = r->device();
    entry->loaded = true;
    ref.cache = entry;
}

} // namespace engine
