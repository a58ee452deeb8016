#pragma once
// The drawing surface's size in pixels. The renderer keeps it current (window resizes, F11);
// headless runs default to 1280x720, and tests may set it.
#include <functional>

namespace engine {

class Component;

class Screen {
public:
    static int width();
    static int height();
    static float aspect() { return height() > 0 ? static_cast<float>(width()) / height() : 1.0f; }
    static void setSize(int w, int h);

    // Calls `fn` at the start of the first frame after the size changed, before input, for as
    // long as `owner` lives; skipped while `owner` is inactive or disabled. Lower `order` runs
    // first (a camera's size before what is laid out through it).
    static void whenResized(Component& owner, std::function<void()> fn, int order = 0);
};

} // namespace engine
