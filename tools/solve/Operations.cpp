#include "tools/solve/Operations.h"

#include <cmath>
#include <limits>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/disasters/ClassGround.h"
#include "game/eggs/Egg.h"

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

// The plain use of an icon: tap it, then tap the scene at `at`. Returns the first free frame.
uint64_t tapIconThen(uint64_t frame, engine::Vec2 icon, engine::Vec2 at, std::vector<Touch>& out) {
    tap(frame, icon, out);
    const uint64_t press = frame + kHoldFrames + kGapFrames;
    tap(press, at, out);
    return press + kHoldFrames + 1;
}

// Tap the icon, then press on the scene at the aim's x. Fire: the meteor falls on that x.
// Wind: the side of the middle the press is on chooses the way (right of it blows right).
uint64_t operateAtAim(uint64_t frame, engine::Vec3 icon, const Action& a,
                      const std::function<engine::Vec2(engine::Vec3)>& toScreen,
                      std::vector<Touch>& out) {
    return tapIconThen(frame, toScreen(icon), toScreen({a.x, kSceneY, 0}), out);
}

// Tap the icon, then press in the middle of the scene: only the timing counts. Hail: the
// icon's release brings the cloud in, the press starts the storm across the whole width.
// Flood: the press lets the water in.
uint64_t operateAnywhere(uint64_t frame, engine::Vec3 icon, const Action&,
                         const std::function<engine::Vec2(engine::Vec3)>& toScreen,
                         std::vector<Touch>& out) {
    return tapIconThen(frame, toScreen(icon), toScreen({0, kSceneY, 0}), out);
}

// Bees: tap the icon (the hive comes down), then press on the living egg nearest the aim's x;
// the swarm flies at the egg pressed. With no egg left to press, only the icon is tapped.
const Egg* eggNearestX(float x) {
    const Egg* best = nullptr;
    float bestDist = std::numeric_limits<float>::max();
    for (const Egg* e : Egg::ArrEggsObjClass) {
        if (!e || e->isDied || e->isStartDie) continue;
        const float d = std::abs(e->gameObject()->position().x - x);
        if (d < bestDist) {
            bestDist = d;
            best = e;
        }
    }
    return best;
}

uint64_t operateSwarm(uint64_t frame, engine::Vec3 icon, const Action& a,
                      const std::function<engine::Vec2(engine::Vec3)>& toScreen,
                      std::vector<Touch>& out) {
    tap(frame, toScreen(icon), out);
    const Egg* egg = eggNearestX(a.x);
    if (!egg) return frame + kHoldFrames + 1;
    const uint64_t press = frame + kHoldFrames + kGapFrames;
    tap(press, toScreen(egg->gameObject()->position()), out);
    return press + kHoldFrames + 1;
}

// Epidemic: tap the icon, then press and release on the living egg nearest the aim's x.
uint64_t operateEpidemic(uint64_t frame, engine::Vec3 icon, const Action& a,
                         const std::function<engine::Vec2(engine::Vec3)>& toScreen,
                         std::vector<Touch>& out) {
    tap(frame, toScreen(icon), out);
    const uint64_t press = frame + kHoldFrames + kGapFrames;
    const Egg* egg = eggNearestX(a.x);
    if (!egg) return press;
    tap(press, toScreen(egg->gameObject()->position()), out);
    return press + kHoldFrames + 1;
}

// Ball lightning: tap the icon; once the ball hovers, hold the pointer high above the aim's x
// so the ball flies over what stands between, then drag it down through the aim.
constexpr uint64_t kBallWait = 75;  // the ball comes 0.5 s after the selection and grows in
constexpr uint64_t kBallOver = 70;  // frames held high
constexpr uint64_t kBallDown = 150; // frames dragged low
constexpr float kBallHighY = 1.8f, kBallLowY = -3.5f;

uint64_t operateBall(uint64_t frame, engine::Vec3 icon, const Action& a,
                     const std::function<engine::Vec2(engine::Vec3)>& toScreen,
                     std::vector<Touch>& out) {
    tap(frame, toScreen(icon), out);
    const uint64_t press = frame + kHoldFrames + kBallWait;
    out.push_back({press, true, wholePixels(toScreen({a.x, kBallHighY, 0}))});
    out.push_back({press + kBallOver, true, wholePixels(toScreen({a.x, kBallLowY, 0})), true});
    const uint64_t up = press + kBallOver + kBallDown;
    out.push_back({up, false, wholePixels(toScreen({a.x, kBallLowY, 0}))});
    return up + 1;
}

// Ground pieces are looked up in the column of the aim, from high to low, in steps this
// fine; the press goes to the middle of the piece there, of the piece nearest the middle of
// the screen.
constexpr float kGroundTop = 3.0f, kGroundBottom = -3.6f, kGroundStep = 0.05f;

// The middle, in the column of x, of the ground piece of type T nearest the scene's height.
template <class T> std::optional<engine::Vec3> groundAt(float x) {
    std::optional<engine::Vec3> best;
    for (T* piece : engine::Engine::current().findObjectsOfType<T>()) {
        const engine::Collider* shape = piece->boxCollider.get();
        if (!shape) shape = piece->polyCollider.get(); // a piece that is not a box has an outline
        if (!shape) continue;
        std::optional<float> top, bottom;
        for (float y = kGroundTop; y >= kGroundBottom; y -= kGroundStep)
            if (shape->overlapPoint({x, y})) {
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
    const engine::Vec3 at =
        groundAt<ClassGroundSeisma>(a.x).value_or(engine::Vec3(a.x, kSceneY, 0));
    return tapIconThen(frame, toScreen(icon), toScreen(at), out);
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
        {"FIRE", true, operateAtAim},          {"SWARM", true, operateSwarm},
        {"HAIL", false, operateAnywhere},      {"EPIDEMIC", true, operateEpidemic},
        {"Ball Lightning", true, operateBall}, {"FLOOD", false, operateAnywhere},
        {"WIND", true, operateAtAim},          {"EARTHQUAKE", true, operateEarthquake},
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
