#pragma once
// The drawing surface's size in pixels. The renderer keeps it current (window resizes);
// headless runs default to 1280x720, and tests may set it.
namespace engine {

class Screen {
public:
    static int width();
    static int height();
    static float aspect() { return height() > 0 ? static_cast<float>(width()) / height() : 1.0f; }
    static void setSize(int w, int h);
};

} // namespace engine
