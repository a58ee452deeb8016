#include "engine/input/LiveInput.h"

#include <SDL.h>

namespace engine {

// An 800 x 600 window drawn at 1600 x 1200 scales by 2, so the point (100, 50) becomes (200, 1200
// - 100 = 1100). The > 0 tests keep a zero window size from dividing.
Vec2 LiveInput::toPixels(int x, int y) const {
    // Window points to drawable pixels (high-DPI), origin bottom-left.
    int ww = 1, wh = 1, pw = 1, ph = 1;
    if (window_) {
        SDL_GetWindowSize(window_, &ww, &wh);
        if (SDL_Renderer* r = SDL_GetRenderer(window_))
            SDL_GetRendererOutputSize(r, &pw, &ph);
        else
            SDL_GetWindowSizeInPixels(window_, &pw, &ph);
    }
    float sx = ww > 0 ? static_cast<float>(pw) / ww : 1,
          sy = wh > 0 ? static_cast<float>(ph) / wh : 1;
    return {x * sx, ph - y * sy};
}

void LiveInput::handle(const SDL_Event& e) {
    using Kind = InputEvent::Kind;
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT)
            pending_.push_back({e.type == SDL_MOUSEBUTTONDOWN ? Kind::Down : Kind::Up,
                                toPixels(e.button.x, e.button.y)});
        break;
    case SDL_MOUSEMOTION:
        pending_.push_back({Kind::Move, toPixels(e.motion.x, e.motion.y)});
        break;
    case SDL_KEYDOWN:
        if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
            pending_.push_back({Kind::Back});
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
            pending_.push_back({Kind::Focus, {}, true});
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            pending_.push_back({Kind::Focus, {}, false});
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        pending_.push_back({Kind::Pause, {}, true});
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        pending_.push_back({Kind::Pause, {}, false});
        break;
    default:
        break;
    }
}

void LiveInput::poll(uint64_t, InputFrame& s) {
    for (auto& e : pending_)
        s.apply(e);
    pending_.clear();
}

} // namespace engine
