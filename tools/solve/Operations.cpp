#include "tools/solve/Operations.h"

#include <cmath>

namespace solve {

namespace {

// A tap holds the press this many frames; the next tap waits this many after the release.
constexpr uint64_t kHoldFrames = 2;
constexpr uint64_t kGapFrames = 8;
// The height of a press on the scene: the middle of the screen, well below the icon bar.
constexpr float kSceneY = 0;

engine::Vec2 wholePixels(engine::Vec2 p) {
    return {std::round(p.x), std::round(p.y)};
}

void tap(uint64_t frame, engine::Vec2 at, std::vector<Touch>& out) {
    out.push_back({frame, true, wholePixels(at)});
    out.push_back({frame + kHoldFrames, false, wholePixels(at)});
}

// Fire: tap the icon, then press on the scene at the x the meteor falls on.
uint64_t operateFire(uint64_t frame, engine::Vec3 icon, const Action& a,
                     const std::function<engine::Vec2(engine::Vec3)>& toScreen,
                     std::vector<Touch>& out) {
    tap(frame, toScreen(icon), out);
    const uint64_t press = frame + kHoldFrames + kGapFrames;
    tap(press, toScreen({a.x, kSceneY, 0}), out);
    return press + kHoldFrames + 1;
}

} // namespace

const std::vector<Operation>& operations() {
    static const std::vector<Operation> table{
        {"FIRE", true, operateFire},
    };
    return table;
}

const Operation* findOperation(const std::string& disaster) {
    for (const auto& op : operations())
        if (op.disaster == disaster) return &op;
    return nullptr;
}

} // namespace solve
