#pragma once
// How the solver works each disaster's icon: the table of disasters it can operate, keyed by
// the icon's `nameDisaster`. An entry says which aim a play chooses for it and turns one use
// of the icon into pointer input. A disaster missing here makes its levels unwinnable for
// the solver, with that as the reason.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace solve {

// One use of an icon: when (frames after the previous use ended) and where it is aimed.
struct Action {
    std::string disaster; // the icon's nameDisaster
    int delay = 0;        // frames
    float x = 0;          // world x of the aim
};

// A pointer event in screen pixels (whole pixels, so a replay file repeats it exactly): a
// press (`down`), a release, or with `move` a move of the held pointer.
struct Touch {
    uint64_t frame;
    bool down;
    engine::Vec2 at;
    bool move = false; // the held pointer moves to `at` (`down` is then true)
};

struct Operation {
    std::string disaster;
    // Whether the aim's x means anything for this disaster (timing always does).
    bool aimsX = true;
    // The touches that use `icon` (its world position now) as `action` asks, from `frame` on;
    // `toScreen` maps a world point to screen pixels. Returns the frame after the last touch.
    std::function<uint64_t(uint64_t frame, engine::Vec3 icon, const Action& action,
                           const std::function<engine::Vec2(engine::Vec3)>& toScreen,
                           std::vector<Touch>& out)>
        operate;
};

// The disasters the solver can operate, in no particular order.
const std::vector<Operation>& operations();
// The entry for `disaster`, or null when the solver cannot operate it yet.
const Operation* findOperation(const std::string& disaster);

} // namespace solve
