#pragma once
// Input from SDL events: left mouse button (touch arrives as mouse events), Escape and the
// Android back key, window focus, app background. The window runner feeds it events.
#include <vector>

#include "engine/input/Input.h"

union SDL_Event;
struct SDL_Window;

namespace engine {

class LiveInput : public InputSource {
public:
    explicit LiveInput(SDL_Window* window) : window_(window) {}
    void handle(const SDL_Event& e);
    void poll(uint64_t frame, InputFrame& state) override;

private:
    Vec2 toPixels(int x, int y) const;
    struct Pending {
        int kind; // 0 down, 1 up, 2 move, 3 back, 4 focus, 5 pause
        Vec2 pos;
        bool flag;
    };
    SDL_Window* window_;
    std::vector<Pending> pending_;
};

} // namespace engine
