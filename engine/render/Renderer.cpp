#include "engine/render/Renderer.h"

#include <algorithm>
#include <cstddef>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace engine {

// flush() hands the Vertex array to SDL as SDL_Vertex without converting it, so size and field
// offsets must match.
static_assert(sizeof(Vertex) == sizeof(SDL_Vertex));
static_assert(offsetof(Vertex, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(Vertex, u) == offsetof(SDL_Vertex, tex_coord));

RenderDevice::~RenderDevice() {
    // The renderer goes first because a software renderer draws into the surface.
    if (sdl) SDL_DestroyRenderer(sdl);
    if (surface) SDL_FreeSurface(surface);
}

namespace {
// One list for the whole process, shared by all renderers. setSortingLayers() keeps it from
// becoming empty.
std::vector<std::string>& layers() {
    static std::vector<std::string> l{"Default"};
    return l;
}
// Numbers drawables in creation order; drawFrame() uses the number to settle ties.
uint64_t gDrawableSeq = 0;
} // namespace

// --- DrawContext -------------------------------------------------------------------------

Vertex DrawContext::vertex(Vec2 px, Color c, float u, float v) {
    // Clamps, then rounds to the nearest byte: 0.5 becomes 128 and 1.7 becomes 255.
    auto b = [](float x) { return static_cast<uint8_t>(clamp01(x) * 255 + 0.5f); };
    return Vertex{px.x, px.y, b(c.r), b(c.g), b(c.b), b(c.a), u, v};
}

void DrawContext::flush() {
    if (idx_.empty()) return;
    SDL_Texture* t = current_ ? current_->sdl() : nullptr;
    SDL_RenderGeometry(sdl_, t, reinterpret_cast<const SDL_Vertex*>(verts_.data()),
                       static_cast<int>(verts_.size()), idx_.data(), static_cast<int>(idx_.size()));
    verts_.clear();
    idx_.clear();
}

void DrawContext::triangles(Texture* tex, const Vertex* v, int nv, const int* idx, int ni) {
    if (nv <= 0 || ni <= 0) return;
    if (tex != current_) {
        // The pending batch must go out before current_ changes, because flush() draws with
        // current_.
        flush();
        current_ = tex;
    }
    // The caller's indices start at 0 for its own vertices and are shifted to their place in the
    // batch: with 4 vertices waiting, index 2 becomes 6.
    int base = static_cast<int>(verts_.size());
    verts_.insert(verts_.end(), v, v + nv);
    for (int i = 0; i < ni; ++i)
        if (idx[i] >= 0 && idx[i] < nv) idx_.push_back(base + idx[i]);
}

void DrawContext::quad(Texture* tex, const Vec2 px[4], float u0, float v0, float u1, float v1,
                       Color c) {
    if (tex != current_) {
        flush();
        current_ = tex;
    }
    int base = static_cast<int>(verts_.size());
    // Texture v runs downwards: the top edge of the quad takes v0.
    verts_.push_back(vertex(px[0], c, u0, v1));
    verts_.push_back(vertex(px[1], c, u1, v1));
    verts_.push_back(vertex(px[2], c, u1, v0));
    verts_.push_back(vertex(px[3], c, u0, v0));
    // Split along the 3-1 diagonal: SDL's software renderer fills the 0-2 split of some large
    // textured quads with the wrong texels (the window's renderer draws either correctly).
    const int q[6] = {3, 0, 1, 3, 1, 2};
    for (int i : q)
        idx_.push_back(base + i);
}

// --- Drawable ----------------------------------------------------------------------------

Drawable::Drawable() : seq_(++gDrawableSeq) {}

void Drawable::onEnable() {
    Renderer::of(engine()).add(this);
}

void Drawable::onDisable() {
    // Looks the service up directly rather than through of(), which would install a renderer just
    // to remove from it.
    if (auto* r = engine().service<Renderer>()) r->remove(this);
}

// --- Renderer ----------------------------------------------------------------------------

Renderer::Renderer(int width, int height) : device_(std::make_shared<RenderDevice>()) {
    device_->surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    // If the surface or the renderer cannot be made, sdl stays null and the object still exists;
    // the drawing and reading methods check for that.
    if (device_->surface) device_->sdl = SDL_CreateSoftwareRenderer(device_->surface);
    if (!device_->sdl) log::error("offscreen renderer {}x{}: {}", width, height, SDL_GetError());
    setup();
}

Renderer::Renderer(SDL_Window* window)
    : device_(std::make_shared<RenderDevice>()), window_(window) {
    device_->sdl =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!device_->sdl) {
        log::warn("no hardware renderer ({}); drawing in software", SDL_GetError());
        device_->sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!device_->sdl) log::error("window renderer: {}", SDL_GetError());
    setup();
}

Renderer::~Renderer() {
    // Runs before the members are destroyed, so the cached sprites are dropped while device_ still
    // holds the device.
    sprites_.clear();
}

void Renderer::setup() {
    if (device_->sdl) SDL_SetRenderDrawBlendMode(device_->sdl, SDL_BLENDMODE_BLEND);
    ctx_.sdl_ = device_->sdl;
    refreshSize();
}

void Renderer::shutdown() {
    sprites_.clear();
    // An empty device instead of a null pointer keeps the device_->sdl checks valid. The old one
    // is destroyed when its last shared owner lets go, so ctx_ must not keep its pointer.
    device_ = std::make_shared<RenderDevice>();
    ctx_.sdl_ = nullptr;
    ctx_.current_ = nullptr;
    window_ = nullptr;
}

void Renderer::refreshSize() {
    int w = 0, h = 0;
    if (device_->sdl) SDL_GetRendererOutputSize(device_->sdl, &w, &h);
    // A size of zero, as from a failed query, keeps the last good size. Screen is updated together
    // with it, since the camera computes its scale from there.
    if (w > 0 && h > 0) {
        width_ = w;
        height_ = h;
        Screen::setSize(w, h);
    }
}

Renderer& Renderer::installOffscreen(Engine& e, int width, int height, bool autoDraw) {
    auto& r = e.own<Renderer>(width, height);
    r.autoDraw_ = autoDraw;
    e.setService<Renderer>(&r);
    // The hook is added even when autoDraw is false, and the flag is read each time it runs.
    e.addHook(Phase::Render, [&r] {
        if (r.autoDraw_) r.drawFrame();
    });
    return r;
}

Renderer& Renderer::installWindow(Engine& e, SDL_Window* window) {
    auto& r = e.own<Renderer>(window);
    e.setService<Renderer>(&r);
    e.addHook(Phase::Render, [&r] {
        if (r.autoDraw_) r.drawFrame();
    });
    return r;
}

Renderer* Renderer::get() {
    Engine* e = Engine::currentOrNull();
    // Null only when no engine is current; otherwise of() installs a renderer if needed.
    return e ? &of(*e) : nullptr;
}

Renderer& Renderer::of(Engine& e) {
    if (auto* r = e.service<Renderer>()) return *r;
    // Automatic drawing is off for this fallback, so drawables can register but a frame needs a
    // call to drawFrame().
    return installOffscreen(e, Screen::width(), Screen::height(), false);
}

void Renderer::setSortingLayers(std::vector<std::string> names) {
    if (names.empty()) names.push_back("Default");
    layers() = std::move(names);
}

const std::vector<std::string>& Renderer::sortingLayers() {
    return layers();
}

int Renderer::sortingLayerIndex(std::string_view name) {
    auto& l = layers();
    for (size_t i = 0; i < l.size(); ++i)
        if (l[i] == name) return static_cast<int>(i);
    // An unknown layer draws with the default one.
    for (size_t i = 0; i < l.size(); ++i)
        if (l[i] == "Default") return static_cast<int>(i);
    // Reached when the list has no "Default" either; the first layer then serves.
    return 0;
}

void Renderer::add(Drawable* d) {
    // Remembering the slot lets remove() find the drawable without a search.
    d->slot_ = drawables_.size();
    drawables_.push_back(d);
}

void Renderer::remove(Drawable* d) {
    size_t i = d->slot_;
    if (i >= drawables_.size() || drawables_[i] != d) {
        // Added to another renderer since, or never to this one.
        auto it = std::find(drawables_.begin(), drawables_.end(), d);
        if (it == drawables_.end()) return;
        i = static_cast<size_t>(it - drawables_.begin());
    }
    // The last entry fills the gap: removing A from A, B, C leaves C, B. List order does not
    // matter because drawFrame() sorts. If d is itself the last, it is copied onto itself and
    // popped.
    drawables_[i] = drawables_.back();
    drawables_[i]->slot_ = i;
    drawables_.pop_back();
}

int Renderer::addOverlay(std::function<void(DrawContext&)> fn, int order) {
    int id = nextOverlay_++;
    overlays_.push_back({id, order, std::move(fn)});
    // The stable sort keeps overlays of equal order in the order they were added.
    std::stable_sort(overlays_.begin(), overlays_.end(),
                     [](const Overlay& a, const Overlay& b) { return a.order < b.order; });
    return id;
}

int Renderer::maxTextureSize() const {
    SDL_RendererInfo info;
    if (device_->sdl && SDL_GetRendererInfo(device_->sdl, &info) == 0) {
        int m = std::min(info.max_texture_width, info.max_texture_height);
        // SDL reports 0 when it states no limit, so the constant below is used then.
        if (m > 0) return m;
    }
    return kSoftwareMaxTexture;
}

void Renderer::drawFrame(bool present) {
    SDL_Renderer* sdl = device_->sdl;
    if (!sdl) return;
    if (window_) refreshSize();
    Camera* cam = Camera::main();
    Color bg = cam ? cam->backgroundColor : Color::black();
    auto b = [](float x) { return static_cast<Uint8>(clamp01(x) * 255 + 0.5f); };
    SDL_SetRenderDrawColor(sdl, b(bg.r), b(bg.g), b(bg.b), 255);
    SDL_RenderClear(sdl);
    ctx_.current_ = nullptr;
    ctx_.halfW_ = width_ * 0.5f;
    ctx_.halfH_ = height_ * 0.5f;

    if (cam) {
        ctx_.centre_ = cam->gameObject()->position().xy();
        ctx_.k_ = cam->pixelsPerUnit();
        sortBuf_.clear();
        for (Drawable* d : drawables_)
            if (d->isActiveAndEnabled())
                sortBuf_.push_back(
                    {sortingLayerIndex(d->sortingLayer), d->sortingOrder, d->creationIndex(), d});
        std::sort(sortBuf_.begin(), sortBuf_.end(), [](const Sortable& a, const Sortable& c) {
            if (a.layer != c.layer) return a.layer < c.layer;
            if (a.order != c.order) return a.order < c.order;
            return a.seq < c.seq;
        });
        for (auto& s : sortBuf_)
            s.d->draw(ctx_);
        ctx_.flush();
    }

    // Overlays work in pixels with the origin bottom-left.
    ctx_.centre_ = {ctx_.halfW_, ctx_.halfH_};
    ctx_.k_ = 1;
    auto overlays = overlays_;
    for (auto& o : overlays) {
        o.fn(ctx_);
        ctx_.flush();
    }
    ctx_.current_ = nullptr;
    if (window_ && present) SDL_RenderPresent(sdl);
}

Color Renderer::pixel(int x, int y) const {
    if (!device_->sdl || x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
    // y counts from the bottom while SDL's rows count from the top: with height 100, y 0 reads row
    // 99.
    SDL_Rect r{x, height_ - 1 - y, 1, 1};
    Uint32 px = 0;
    if (SDL_RenderReadPixels(device_->sdl, &r, SDL_PIXELFORMAT_ARGB8888, &px, 4) != 0)
        return Color::clear();
    return {((px >> 16) & 255) / 255.0f, ((px >> 8) & 255) / 255.0f, (px & 255) / 255.0f,
            ((px >> 24) & 255) / 255.0f};
}

bool Renderer::savePNG(const std::string& file) const {
    if (!device_->sdl || width_ <= 0) return false;
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return false;
    bool ok = SDL_RenderReadPixels(device_->sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels,
                                   s->pitch) == 0;
    if (ok) {
        // The picture is opaque whatever the sprites' alpha left in the buffer.
        auto* p = static_cast<Uint32*>(s->pixels);
        // Pitch is in bytes, so dividing by 4 gives pixels per row, including any padding.
        for (int i = 0; i < s->h * s->pitch / 4; ++i)
            p[i] |= 0xff000000u;
        ok = IMG_SavePNG(s, file.c_str()) == 0;
    }
    if (!ok) log::error("screenshot {}: {}", file, SDL_GetError());
    // Freed on success and failure alike, after the error text has been logged.
    SDL_FreeSurface(s);
    return ok;
}

} // namespace engine
