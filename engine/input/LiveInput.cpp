/*
 * Turns SDL events into per-frame input state in two steps. handle() only queues what matters,
 * with mouse positions already in pixels, and poll() replays the queue in arrival order onto the
 * InputFrame and then empties it. The two share only pending_, so events must be handled before
 * the poll of the frame that is to see them.
 */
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
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT)
            pending_.push_back(
                {e.type == SDL_MOUSEBUTTONDOWN ? 0 : 1, toPixels(e.button.x, e.button.y), false});
        break;
    case SDL_MOUSEMOTION:
        pending_.push_back({2, toPixels(e.motion.x, e.motion.y), false});
        break;
    case SDL_KEYDOWN:
        // Key repeat is dropped so that holding the key gives one back press.
        if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
            pending_.push_back({3, {}, true});
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) pending_.push_back({4, {}, true});
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) pending_.push_back({4, {}, false});
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        pending_.push_back({5, {}, true});
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        pending_.push_back({5, {}, false});
        break;
    default:
        break;
    }
}

void LiveInput::poll(uint64_t, InputFrame& s) {
    for (auto& p : pending_) {
        switch (p.kind) {
        case 0:
            s.position = p.pos;
            // down is set only if the pointer was up. A press and release queued for the same
            // frame leave down and up both set and held false, so a quick tap is not lost.
            if (!s.held) s.down = true;
            s.held = true;
            break;
        case 1:
            s.position = p.pos;
            if (s.held) s.up = true;
            s.held = false;
            break;
        case 2:
            s.position = p.pos;
            break;
        case 3:
            s.back = true;
            break;
        case 4:
            s.focus = p.flag;
            break;
        case 5:
            s.pause = p.flag;
            break;
        }
    }
    pending_.clear();
}

} // namespace engine
