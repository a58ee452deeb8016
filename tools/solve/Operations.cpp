#include "tools/solve/Operations.h"

#include <cmath>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "game/disasters/ClassGround.h"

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

// Flood: tap the icon, then a press anywhere on the scene lets the water in.
uint64_t operateFlood(uint64_t frame, engine::Vec3 icon, const Action&,
                      const std::function<engine::Vec2(engine::Vec3)>& toScreen,
                      std::vector<Touch>& out) {
    tap(frame, toScreen(icon), out);
    const uint64_t press = frame + kHoldFrames + kGapFrames;
    tap(press, toScreen({0, kSceneY, 0}), out);
    return press + kHoldFrames + 1;
}

// Wind: tap the icon, then press in the middle band; the side of the aim's x chooses the
// way (a press right of the middle blows to the right).
uint64_t operateWind(uint64_t frame, engine::Vec3 icon, const Action& a,
                     const std::function<engine::Vec2(engine::Vec3)>& toScreen,
                     std::vector<Touch>& out) {
    tap(frame, toScreen(icon), out);
    const uint64_t press = frame + kHoldFrames + kGapFrames;
    tap(press, toScreen({a.x, kSceneY, 0}), out);
    return press + kHoldFrames + 1;
}

// Ground pieces are looked up in the column of the aim, from high to low, in steps this
// fine; the press goes to the middle of the piece there, of the piece nearest the middle of
// the screen.
constexpr float kGroundTop = 3.0f, kGroundBottom = -3.6f, kGroundStep = 0.05f;

// The middle, in the column of x, of the ground piece of type T nearest the scene's height.
template <class T> std::optional<engine::Vec3> groundAt(float x) {
    std::optional<engine::Vec3> best;
    for (T* piece : engine::Engine::current().findObjectsOfType<T>()) {
        const engine::BoxCollider2D* box = piece->boxCollider.get();
        if (!box) continue;
        std::optional<float> top, bottom;
        for (float y = kGroundTop; y >= kGroundBottom; y -= kGroundStep)
            if (box->overlapPoint({x, y})) {
                if (!top) top = y;
                bottom = y;
            }
        if (!top) continue;
        const float mid = (*top + *bottom) / 2;
        if (!best || std::abs(mid - kSceneY) < std::abs(best->y - kSceneY))
            best = engine::Vec3(x, mid, 0);
    }
    return best;
}

// Earthquake: tap the icon, then press the ground piece under the aim's x. No piece there:
// the press goes to the scene and nothing shakes.
uint64_t operateEarthquake(uint64_t frame, engine::Vec3 icon, const Action& a,
                           const std::function<engine::Vec2(engine::Vec3)>& toScreen,
                           std::vector<Touch>& out) {
    tap(frame, toScreen(icon), out);
    const uint64_t press = frame + kHoldFrames + kGapFrames;
    const engine::Vec3 at =
        groundAt<ClassGroundSeisma>(a.x).value_or(engine::Vec3(a.x, kSceneY, 0));
    tap(press, toScreen(at), out);
    return press + kHoldFrames + 1;
}

// Landslide: tap the icon, press on the ground piece a stroke to the right of the aim's x,
// drag the knife left to the aim and release there to cut.
constexpr float kStroke = 0.4f;      // world units
constexpr uint64_t kDragFrames = 12; // one move a frame

uint64_t operateLandslide(uint64_t frame, engine::Vec3 icon, const Action& a,
                          const std::function<engine::Vec2(engine::Vec3)>& toScreen,
                          std::vector<Touch>& out) {
    tap(frame, toScreen(icon), out);
    const uint64_t press = frame + kHoldFrames + kGapFrames;
    const engine::Vec3 to =
        groundAt<ClassGroundRazlom>(a.x).value_or(engine::Vec3(a.x, kSceneY, 0));
    engine::Vec3 from = to;
    if (auto start = groundAt<ClassGroundRazlom>(a.x + kStroke);
        start && std::abs(start->y - to.y) < kGroundStep * 4)
        from = *start;
    out.push_back({press, true, wholePixels(toScreen(from))});
    for (uint64_t i = 1; i <= kDragFrames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(kDragFrames);
        out.push_back({press + i, false, wholePixels(toScreen(from + (to - from) * t)), true});
    }
    const uint64_t release = press + kDragFrames + 1;
    out.push_back({release, false, wholePixels(toScreen(to))});
    return release + 1;
}

} // namespace

const std::vector<Operation>& operations() {
    static const std::vector<Operation> table{
        {"FIRE", true, operateFire},           {"FLOOD", false, operateFlood},
        {"WIND", true, operateWind},           {"EARTHQUAKE", true, operateEarthquake},
        {"LANDSLIDE", true, operateLandslide},
    };
    return table;
}

const Operation* findOperation(const std::string& disaster) {
    for (const auto& op : operations())
        if (op.disaster == disaster) return &op;
    return nullptr;
}

} // namespace solve
