#pragma once
// The game's window: landscape, resizable, high-DPI aware, fullscreen on request or F11.
#include <string>

struct SDL_Window;

namespace engine {

class Window {
public:
    // Whether a display can be reached (X11 or Wayland), without opening anything.
    static bool displayAvailable();

    Window(const std::string& title, int width, int height, bool fullscreen);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool ok() const { return window_ != nullptr; }
    const std::string& error() const { return error_; }
    SDL_Window* sdl() const { return window_; }
    void toggleFullscreen();
    bool fullscreen() const { return fullscreen_; }

private:
    SDL_Window* window_ = nullptr;
    bool fullscreen_ = false;
    std::string error_;
};

} // namespace engine
