#pragma once
// One frame of input and the events that make it, below every layer that reads them: the input
// sources turn what they hear (SDL events, a recording's lines) into `InputEvent`s and apply
// them with the one rule here; the physics hears the pointer through the frame.
#include <optional>

#include "engine/core/Math.h"

namespace engine {

// One change of the input as a source hears it.
struct InputEvent {
    enum class Kind { Down, Up, Move, Back, Focus, Pause };
    Kind kind = Kind::Move;
    Vec2 position;     // Down, Up, Move: screen pixels, origin bottom-left
    bool flag = false; // Focus: gained; Pause: sent to the background
};

// What one frame of input says.
struct InputFrame {
    bool held = false;
    bool down = false;         // went down this frame
    bool up = false;           // went up this frame
    Vec2 position;             // screen pixels, origin bottom-left
    bool back = false;         // back key went down this frame
    std::optional<bool> focus; // focus gained (true) or lost this frame
    std::optional<bool> pause; // sent to (true) or back from background this frame
    // Filled by the input layer before colliders hear the pointer: the position in world
    // units under the main camera, and whether the canvas took the press.
    Vec2 world;
    bool overCanvas = false;

    // The one rule from events to the frame: a press while held is no second press, a release
    // while up no release; presses, releases and moves carry the pointer with them.
    void apply(const InputEvent& e) {
        switch (e.kind) {
        case InputEvent::Kind::Down:
            position = e.position;
            if (!held) down = true;
            held = true;
            break;
        case InputEvent::Kind::Up:
            position = e.position;
            if (held) up = true;
            held = false;
            break;
        case InputEvent::Kind::Move:
            position = e.position;
            break;
        case InputEvent::Kind::Back:
            back = true;
            break;
        case InputEvent::Kind::Focus:
            focus = e.flag;
            break;
        case InputEvent::Kind::Pause:
            pause = e.flag;
            break;
        }
    }
};

} // namespace engine
