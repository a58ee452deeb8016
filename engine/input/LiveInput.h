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
    SDL_Window* window_;
    std::vector<InputEvent> pending_; // heard since the last frame
};

} // namespace engine
