#pragma once
// Draws the world and then the overlays (the canvas) as textured triangles through one path,
// into a window's renderer or an offscreen software surface.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Surface;

namespace engine {

class Engine;
class Camera;

// Same layout as SDL_Vertex: pixel position (origin top-left), colour, texture coordinate.
struct Vertex {
    float x, y;
    uint8_t r, g, b, a;
    float u, v;
};

struct RenderDevice {
    SDL_Renderer* sdl = nullptr;
    SDL_Surface* surface = nullptr; // offscreen only
    ~RenderDevice();
};

// Collects triangles and hands runs of one texture to SDL at once.
class DrawContext {
public:
    // World (or canvas) point to pixels, origin top-left.
    Vec2 toPixels(Vec2 p) const {
        return {(p.x - centre_.x) * k_ + halfW_, halfH_ - (p.y - centre_.y) * k_};
    }
    float pixelsPerUnit() const { return k_; }
    void triangles(Texture* tex, const Vertex* v, int nv, const int* idx, int ni);
    // Corners in pixels: bottom-left, bottom-right, top-right, top-left.
    void quad(Texture* tex, const Vec2 px[4], float u0, float v0, float u1, float v1, Color c);
    void flush();
    static Vertex vertex(Vec2 px, Color c, float u, float v);

private:
    friend class Renderer;
    SDL_Renderer* sdl_ = nullptr;
    Texture* current_ = nullptr;
    std::vector<Vertex> verts_;
    std::vector<int> idx_;
    Vec2 centre_;
    float k_ = 1, halfW_ = 0, halfH_ = 0;
};

// Base of everything drawn in the world: sorting layer, order in layer, creation order.
class Drawable : public Component {
public:
    Drawable();
    std::string sortingLayer = "Default";
    int sortingOrder = 0;
    uint64_t creationIndex() const { return seq_; }
    virtual void draw(DrawContext& ctx) = 0;
    void onEnable() override;
    void onDisable() override;

private:
    friend class Renderer;
    uint64_t seq_;
    size_t slot_ = 0; // where the renderer keeps it, so leaving costs no search
};

class Renderer {
public:
    // An offscreen renderer drawing into a software surface of w x h pixels.
    Renderer(int width, int height);
    // A renderer of a window (hardware when present, vsync).
    explicit Renderer(SDL_Window* window);
    ~Renderer();

    // Installs as the engine's renderer and draws in Phase::Render when `autoDraw`.
    static Renderer& installOffscreen(Engine& e, int width = 1280, int height = 720,
                                      bool autoDraw = true);
    static Renderer& installWindow(Engine& e, SDL_Window* window);
    // The current engine's renderer; an offscreen one that draws only on demand is made on
    // first use, so sprites can be measured in any run.
    static Renderer* get();
    static Renderer& of(Engine& e);

    static void setSortingLayers(std::vector<std::string> names);
    static const std::vector<std::string>& sortingLayers();
    static int sortingLayerIndex(std::string_view name);

    // Draws the world and the overlays now (and, with `present`, shows them in a window).
    void drawFrame(bool present = true);
    void setAutoDraw(bool on) { autoDraw_ = on; }
    bool autoDraw() const { return autoDraw_; }
    // Overlays draw after the world, lowest order first, with a pixel-space context.
    int addOverlay(std::function<void(DrawContext&)> fn, int order = 0);

    // Lets go of the SDL renderer now (before its window closes); drawing stops and every
    // texture made by it turns empty.
    void shutdown();
    // The window's drawable size may change; the offscreen one is fixed.
    void refreshSize();
    int width() const { return width_; }
    int height() const { return height_; }
    // The greatest texture side the renderer takes (the smaller of its width and height
    // limits); the software renderer has none and reports kSoftwareMaxTexture.
    static constexpr int kSoftwareMaxTexture = 16384;
    int maxTextureSize() const;
    bool offscreen() const { return device_->surface != nullptr; }
    // A pixel of the last frame, origin bottom-left.
    Color pixel(int x, int y) const;
    bool savePNG(const std::string& file) const;

    SDL_Renderer* sdl() const { return device_->sdl; }
    const std::shared_ptr<RenderDevice>& device() const { return device_; }
    std::unordered_map<std::string, std::shared_ptr<Sprite>>& spriteCache() { return sprites_; }

    // The list is unordered (drawing sorts it): a renderer added to and removed from every
    // frame, as blinking wings are, moves one pointer and searches nothing.
    void add(Drawable* d);
    void remove(Drawable* d);

private:
    void setup();
    std::shared_ptr<RenderDevice> device_;
    SDL_Window* window_ = nullptr;
    int width_ = 0, height_ = 0;
    bool autoDraw_ = true;
    std::vector<Drawable*> drawables_;
    struct Overlay {
        int id, order;
        std::function<void(DrawContext&)> fn;
    };
    std::vector<Overlay> overlays_;
    int nextOverlay_ = 1;
    std::unordered_map<std::string, std::shared_ptr<Sprite>> sprites_;
    DrawContext ctx_;
    struct Sortable {
        int layer, order;
        uint64_t seq;
        Drawable* d;
    };
    std::vector<Sortable> sortBuf_;
};

} // namespace engine
