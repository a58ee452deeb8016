// draw_sprites: one offscreen 1280x720 frame of 2,000 rotated, alpha-blended sprites of 8
// textures through the engine (renderers, sorting, batching) against the same triangles
// handed straight to SDL_RenderGeometry.
#include <cmath>
#include <memory>
#include <vector>

#include <SDL.h>
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"

namespace {

constexpr int kSprites = 2000;
constexpr int kTextures = 8;
constexpr int kW = 1280, kH = 720;
constexpr int kTex = 32;

// A soft disc in one of eight hues: alpha varies across it, so blending is real work.
SDL_Surface* makeSurface(int i) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kTex, kTex, 32, SDL_PIXELFORMAT_RGBA32);
    auto* px = static_cast<Uint32*>(s->pixels);
    for (int y = 0; y < kTex; ++y)
        for (int x = 0; x < kTex; ++x) {
            // Offsets run from the texture's middle to the pixel's centre, in texture widths: x =
            // 0 gives -0.484 and x = 16 gives 0.016.
            float dx = (x + 0.5f) / kTex - 0.5f, dy = (y + 0.5f) / kTex - 0.5f;
            // Alpha falls to zero at half a texture width from the middle. Pixel (16, 16) lies
            // 0.022 away and gets 0.956, stored as 243; a corner lies 0.685 away, and its negative
            // result is clamped to 0.
            float a = std::max(0.0f, 1 - std::sqrt(dx * dx + dy * dy) * 2);
            // Indexing by kTex relies on rows without padding, which holds for 32 pixels of 4
            // bytes. Red passes 255 only at i = 7, where 280 is stored as 24.
            px[y * kTex + x] =
                SDL_MapRGBA(s->format, static_cast<Uint8>(40 * i), static_cast<Uint8>(255 - 30 * i),
                            128, static_cast<Uint8>(a * 255));
        }
    // The caller owns the surface and must free it.
    return s;
}

struct Placement {
    float x, y, angle, scale;
    int tex;
};

std::vector<Placement> placements() {
    engine::Random rnd;
    // The fixed seed gives both benchmarks the same list, so they draw the same triangles.
    rnd.seed(7);
    std::vector<Placement> v;
    // Positions span 16 by 9 world units, the whole view at 1280x720. The texture index cycles, so
    // each of the 8 textures gets 250 sprites.
    for (int i = 0; i < kSprites; ++i)
        v.push_back({rnd.range(-8.0f, 8.0f), rnd.range(-4.5f, 4.5f), rnd.range(0.0f, 360.0f),
                     rnd.range(0.3f, 0.6f), i % kTextures});
    return v;
}

void engineFrame(benchmark::State& state) {
    engine::Engine eng;
    auto& r = engine::Renderer::installOffscreen(eng, kW, kH, false);
    auto* cam = eng.createObject("cam");
    // Half the view's height in world units: 9 units over 720 pixels is 80 pixels a unit, the same
    // scale as k in rawFrame.
    cam->addComponent<engine::Camera>()->orthographicSize = 4.5f;
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    for (int i = 0; i < kTextures; ++i) {
        SDL_Surface* s = makeSurface(i);
        // At 32 pixels a unit with a central pivot the sprite is one unit wide, matching the
        // corners at plus and minus 0.5 in rawFrame.
        sprites.push_back(engine::Sprite::create(engine::Texture::fromSurface(s),
                                                 {0, 0, kTex, kTex}, {0.5f, 0.5f}, kTex));
        SDL_FreeSurface(s);
    }
    for (auto& p : placements()) {
        auto* o = eng.createObject("s");
        o->setPosition({p.x, p.y, 0});
        o->setRotation(p.angle);
        o->setLocalScale({p.scale, p.scale, 1});
        auto* sr = o->addComponent<engine::SpriteRenderer>();
        sr->setSprite(sprites[p.tex]);
        sr->color = {1, 1, 1, 0.8f};
        // Ordering by texture puts the 250 sprites that share one next to each other, the grouping
        // the raw side builds by hand.
        sr->sortingOrder = p.tex;
    }
    for (auto _ : state)
        r.drawFrame();
    state.SetLabel("engine");
}
BENCHMARK(engineFrame)->Name("draw_sprites/engine")->Unit(benchmark::kMillisecond);

void rawFrame(benchmark::State& state) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
    std::vector<SDL_Texture*> textures;
    for (int i = 0; i < kTextures; ++i) {
        SDL_Surface* s = makeSurface(i);
        textures.push_back(SDL_CreateTextureFromSurface(sdl, s));
        SDL_SetTextureBlendMode(textures.back(), SDL_BLENDMODE_BLEND);
        SDL_FreeSurface(s);
    }
    // The same quads, built once, grouped by texture as the engine's sort groups them.
    std::vector<std::vector<SDL_Vertex>> verts(kTextures);
    std::vector<std::vector<int>> idx(kTextures);
    const float k = kH / 9.0f;
    for (auto& p : placements()) {
        float c = std::cos(p.angle * engine::kDeg2Rad), s = std::sin(p.angle * engine::kDeg2Rad);
        const float corners[4][2] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
        // The corners start at the bottom left with y pointing up, while v = 0 is the image's top
        // row, so the bottom corners take v = 1.
        const float uv[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        // Taken before the four corners are added, so it is the index of this quad's first vertex:
        // the second quad of a texture has base 4 and indices 4, 5, 6, 4, 6, 7.
        int base = static_cast<int>(verts[p.tex].size());
        for (int i = 0; i < 4; ++i) {
            float lx = corners[i][0] * p.scale, ly = corners[i][1] * p.scale;
            float wx = p.x + lx * c - ly * s, wy = p.y + lx * s + ly * c;
            // World y grows upward and screen y downward, hence the subtraction: (0, 0) lands on
            // (640, 360) and (-8, 4.5) on (0, 0). The vertex alpha 204 is the engine side's 0.8 of
            // 255.
            verts[p.tex].push_back({{wx * k + kW / 2.0f, kH / 2.0f - wy * k},
                                    {255, 255, 255, 204},
                                    {uv[i][0], uv[i][1]}});
        }
        for (int i : {0, 1, 2, 0, 2, 3})
            idx[p.tex].push_back(base + i);
    }
    for (auto _ : state) {
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        for (int t = 0; t < kTextures; ++t)
            SDL_RenderGeometry(sdl, textures[t], verts[t].data(), static_cast<int>(verts[t].size()),
                               idx[t].data(), static_cast<int>(idx[t].size()));
    }
    state.SetLabel("raw SDL");
    // Destroying the renderer also frees its textures. It goes before target, the surface it draws
    // into.
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(target);
}
BENCHMARK(rawFrame)->Name("draw_sprites/baseline")->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
