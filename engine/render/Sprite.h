#pragma once
// Textures and sprites. A sprite is a region of a texture with a pivot and a pixels-per-unit
// scale; SVG sprites are rasterised at the size they are drawn on this screen, cached per size.
#include <map>
#include <memory>
#include <string>

#include "engine/core/Fields.h"
#include "engine/core/Math.h"

struct SDL_Texture;
struct SDL_Surface;

namespace engine {

struct IntRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// An axis-aligned box in world units.
struct Rect {
    Vec2 min, max;
    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) * 0.5f; }
    bool contains(Vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
};

struct RenderDevice;

// A texture of one renderer. It turns empty (sdl() null) once that renderer is gone.
class Texture {
public:
    Texture(std::weak_ptr<RenderDevice> device, SDL_Texture* tex, int w, int h);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    SDL_Texture* sdl() const;
    int width() const { return w_; }
    int height() const { return h_; }
    bool belongsTo(const RenderDevice* d) const;

    // Makes a texture of the current renderer from a surface (the surface stays the caller's).
    static std::shared_ptr<Texture> fromSurface(SDL_Surface* s);
    // A w x h texture of one colour (the particle and mesh default).
    static std::shared_ptr<Texture> solid(int w, int h, Color c);

private:
    std::weak_ptr<RenderDevice> device_;
    SDL_Texture* tex_;
    int w_, h_;
};

struct SvgSource;

class Sprite {
public:
    // A sprite cut from a texture at run time: `region` in texture pixels (origin top-left),
    // `pivot` as a fraction of the region from its bottom-left corner.
    static std::shared_ptr<Sprite> create(std::shared_ptr<Texture> texture, IntRect region,
                                          Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100);
    // content/sprites/PATH.svg or .png; null (with a logged message) when missing or unreadable.
    static std::shared_ptr<Sprite> load(const std::string& path);

    const std::string& path() const { return path_; }
    Vec2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return ppu_; }
    // Size in pixels at its nominal resolution (the SVG's own size, or the region's).
    Vec2 pixelSize() const {
        return {static_cast<float>(region_.w), static_cast<float>(region_.h)};
    }
    // Size in world units at scale 1.
    Vec2 size() const { return pixelSize() / ppu_; }
    // Local box around the pivot, in world units at scale 1.
    Rect bounds() const;
    IntRect region() const { return region_; }
    const std::shared_ptr<Texture>& texture() const;

    // What to draw when one world unit covers `screenPixelsPerUnit` pixels.
    struct Source {
        Texture* texture = nullptr;
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    };
    Source sourceFor(float screenPixelsPerUnit) const;
    bool usable() const;

private:
    std::string path_;
    std::shared_ptr<Texture> texture_;
    std::shared_ptr<SvgSource> svg_;
    IntRect region_;
    Vec2 pivot_{0.5f, 0.5f};
    float ppu_ = 100;
};

// The sprite a field names, loaded once per renderer and kept in the reference's cache.
Sprite* resolveSprite(const SpriteRef& ref);
// Puts a ready sprite (a run-time cut) into a reference.
void assignSprite(SpriteRef& ref, std::shared_ptr<Sprite> sprite);

} // namespace engine
