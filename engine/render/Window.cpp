/*
 * Opens the game's SDL window and owns it until destruction. When construction fails, SDL's
 * message is kept in error_ and window_ stays null, so ok() has to be asked before sdl() is used.
 * The destructor and toggleFullscreen() test the same pointer.
 */
#include "engine/render/Window.h"

#include <cstdlib>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/content/ContentPath.h"

namespace engine {

bool Window::displayAvailable() {
    // A variable that is set but empty counts as no display.
    const char* d = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (d && *d) || (w && *w);
}

Window::Window(const std::string& title, int width, int height, bool fullscreen)
    : fullscreen_(fullscreen) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error_ = SDL_GetError();
        return;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height, flags);
    if (!window_) {
        error_ = SDL_GetError();
        return;
    }
    SDL_SetWindowMinimumSize(window_, 320, 180);
    // The same drawing the desktop entry's icon is made from.
    std::string icon = content::findContent("sprites", "app/tumbledown", {".svg", ".png"});
    SDL_RWops* rw = icon.empty() ? nullptr : SDL_RWFromFile(icon.c_str(), "rb");
    if (SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, 128, 128) : nullptr) {
        SDL_SetWindowIcon(window_, s);
        SDL_FreeSurface(s);
    }
    // IMG_LoadSizedSVG_RW leaves the stream open, so it is closed here whether or not a surface
    // came back.
    if (rw) SDL_RWclose(rw);
}

Window::~Window() {
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::toggleFullscreen() {
    if (!window_) return;
    fullscreen_ = !fullscreen_;
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

} // namespace engine
