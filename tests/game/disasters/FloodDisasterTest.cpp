// The flood in a running level: the preview line, the water rising from below the screen to
// the middle and draining, its events and the icon's end, pressing the running icon, another
// disaster leaving it alone, eggs drowning and their water state cleared at the end.
#include <string>
#include <vector>

#include "tests/game/disasters/SignedIn.h"
#include "tests/scenarios/LevelRig.h"

#include "engine/content/Instantiate.h"
#include "engine/render/Camera.h"
#include "game/disasters/ClassIconWaterDisaster.h"
#include "game/disasters/ClassWaterDisaster.h"
#include "game/services/ClassAchievements.h"
#include "game/world/ClassFire.h"
#include "game/world/ClassWoodFire.h"

using engine::GameObject;
using engine::Vec3;

namespace {

// Records the order of the water's peak and end events while the tests drive the flood through
// taps: one on the icon arms it and shows the preview line, one on the scene lets the water in,
// and another on the running icon drains it early. The tests follow the surface through the static
// curUpYWater and wait for the icon's object to vanish as the sign that all is over. The state of
// the water at its end is captured inside the callback, because the water object is gone by the
// time a test can look.
class WaterEvents : public engine::Component {
public:
    std::vector<std::string> log;
    void max(NotificationCenter::Arg) { log.push_back("max"); }
    bool stoppedBelowStart = false;
    void over(NotificationCenter::Arg a) {
        log.push_back("over");
        // A wrong or missing argument leaves w null, and the && then stops before o is used, so
        // the flag simply stays false.
        auto* o = dynamic_cast<GameObject*>(a);
        auto* w = o ? o->getComponent<ClassWaterDisaster>() : nullptr;
        stoppedBelowStart = w && w->isWaterStopped && o->position().y < w->startPos.y;
    }
    void listen() {
        auto& bus = NotificationCenter::getI();
        bus.addCallback(ClassWaterDisaster::WATER_MAX, {this, &WaterEvents::max});
        bus.addCallback(ClassWaterDisaster::WATER_OVER, {this, &WaterEvents::over});
    }
};

// The icon is created by hand in level 4 instead of coming with the level. icon is a raw pointer,
// valid only as long as iconObj, the Ref, is true.
struct Flood : scenario::LevelRig {
    ClassIconWaterDisaster* icon = nullptr;
    engine::Ref<GameObject> iconObj;
    WaterEvents* events = nullptr;

    void SetUp() override {
        loadNow(4);
        icon = engine::instantiate("icons/iconFlood", {-5, 3, 0})
                   ->getComponent<ClassIconWaterDisaster>();
        iconObj = icon->gameObject();
        frames(30);
        events = eng.createObject("events")->addComponent<WaterEvents>();
        events->listen();
    }
    ClassWaterDisaster* water() { return eng.findObjectOfType<ClassWaterDisaster>(); }
    float top() const { return engine::Camera::main()->orthographicSize; }
};

} // namespace

TEST_F(Flood, UnselectingRemovesThePreviewAndLetsNoWaterIn) {
    EXPECT_EQ(icon->nameDisaster, "FLOOD");
    tap(iconObj->position());
    ASSERT_TRUE(icon->isActivate);
    EXPECT_TRUE(icon->cloneWaterLine);
    tap(iconObj->position());
    EXPECT_FALSE(icon->isActivate);
    // The preview line is checked a frame after the unselecting, to give its removal time to take
    // effect.
    frames(1);
    EXPECT_FALSE(icon->cloneWaterLine);
    tap({0, 0, 0});
    EXPECT_EQ(water(), nullptr);
    EXPECT_FALSE(ClassWaterDisaster::IsWaterInAction);
}

TEST_F(Flood, RisesToTheMiddleThenDrainsAndTheFloodIsOver) {
    ASSERT_TRUE(signInToLocalService(*this));
    // Checked before the launch as well, so that the later check proves this flood earned the
    // achievement, and did so at launch, not at its end.
    EXPECT_FALSE(achievementMade(ClassAchievements::USE_FLOOD));
    tap(iconObj->position());
    tap({3, -2, 0}); // anywhere
    EXPECT_TRUE(achievementMade(ClassAchievements::USE_FLOOD));
    ClassWaterDisaster* w = water();
    ASSERT_NE(w, nullptr);
    engine::Ref<GameObject> waterObj(w->gameObject());
    EXPECT_FALSE(icon->cloneWaterLine);
    // The water needs a first frame to set its height, start position and surface, which the next
    // checks read.
    frames(1);
    EXPECT_TRUE(ClassWaterDisaster::IsWaterInAction);
    EXPECT_FLOAT_EQ(w->heightWater, 5);
    // The start lies heightWater / 1.3 under the bottom edge of the view: 5 / 1.3 is about 3.85
    // below -top().
    EXPECT_NEAR(w->startPos.y, -5 / 1.3f - top(), 1e-4f);
    EXPECT_LT(ClassWaterDisaster::curUpYWater, -top()) << "starts wholly below the screen";
    float highest = -99;
    // Each poll samples the surface, and polling ends at the first event, so highest holds the
    // peak of the rise.
    ASSERT_TRUE(until(
        [&] {
            highest = std::max(highest, ClassWaterDisaster::curUpYWater);
            return !events->log.empty();
        },
        1500));
    EXPECT_EQ(events->log.front(), "max");
    EXPECT_NEAR(highest, 0, 0.05f) << "the surface stands at the middle";
    EXPECT_FALSE(icon->isOpen) << "closed while it drains";
    EXPECT_TRUE(iconObj);
    ASSERT_TRUE(until([&] { return events->log.size() == 2; }, 3000));
    EXPECT_EQ(events->log, (std::vector<std::string>{"max", "over"}));
    EXPECT_TRUE(events->stoppedBelowStart);
    EXPECT_FALSE(iconObj) << "over once drained";
    EXPECT_FALSE(waterObj) << "the water goes with its icon";
    // This flag and curUpYWater are static and outlive the water object, so values left behind
    // would carry over into the next flood.
    EXPECT_FALSE(ClassWaterDisaster::IsWaterInAction);
    EXPECT_EQ(ClassWaterDisaster::curUpYWater, ClassWaterDisaster::kNoWater);
    // The eggs sat under the surface for long enough and drowned.
    EXPECT_TRUE(egg("EggA")->isDied || !egg("EggA"));
}

TEST_F(Flood, PressingTheRunningIconDrainsAtOnce) {
    tap(iconObj->position());
    tap({0, 0, 0});
    frames(30);
    const float risen = ClassWaterDisaster::curUpYWater;
    tap(iconObj->position());
    EXPECT_FALSE(icon->isOpen);
    float highest = risen;
    // The surface may still climb a little after the press, so the wait is for it to fall below
    // the height it had then, and the peak is tracked meanwhile.
    ASSERT_TRUE(until(
        [&] {
            highest = std::max(highest, ClassWaterDisaster::curUpYWater);
            return ClassWaterDisaster::curUpYWater < risen;
        },
        600))
        << "it turns";
    // The middle is at 0, so a peak under -1 means the drain began well before the full height.
    EXPECT_LT(highest, -1.0f) << "and never reached the middle";
    ASSERT_TRUE(until([&] { return !iconObj; }, 3000));
    EXPECT_EQ(events->log, (std::vector<std::string>{"over"})) << "no WATER_MAX";
}

TEST_F(Flood, AnotherDisasterLeavesTheWaterAndTheEndClearsTheEggs) {
    GameObject* other = engine::instantiate("icons/iconWind", {-4, 3, 0});
    frames(30);
    tap(iconObj->position());
    tap({0, 0, 0});
    frames(60);
    // The wind is selected and then launched by the tap on the scene while the water is still in,
    // so both disasters run together.
    tap(other->position());
    tap({2, 0, 0});
    frames(30);
    EXPECT_TRUE(icon->isStarted) << "the wind does not end the flood";
    for (auto* e : Egg::ArrEggsObjClass)
        e->liveInWater = 1e9f; // keep them alive to see their state cleared
    ASSERT_TRUE(until([&] { return !iconObj; }, 3000));
    // The eggs outlived the flood, so the water must have reset their time and flag itself;
    // nothing else here removes them.
    for (auto* e : Egg::ArrEggsObjClass) {
        EXPECT_EQ(e->timeInWater, 0);
        EXPECT_FALSE(e->isInWaterNow);
    }
}

TEST_F(Flood, TheWaterPutsOutBurningWoodAndFlames) {
    // The plank at y -1.5 and the flame at y -1.8 both lie below the middle, where the water stops
    // rising, so the flood reaches them.
    ClassWoodFire* plank =
        engine::instantiate("world/plank", {3, -1.5f, 0})->getComponent<ClassWoodFire>();
    engine::Ref<GameObject> flame(engine::instantiate("world/fire", {-3, -1.8f, 0}));
    frames(5);
    plank->onFireBlow(nullptr);
    // The plank has to burn first, or its being out later would prove nothing.
    ASSERT_TRUE(plank->isFireing);
    tap(iconObj->position());
    tap({0, 0, 0});
    ASSERT_TRUE(until([&] { return plank->isStartRemoveFireFromWater; }, 600));
    EXPECT_FALSE(plank->isFireing) << "gone out";
    EXPECT_TRUE(plank->isInWaterNow);
    ASSERT_TRUE(until([&] { return !flame; }, 600)) << "the flame fades in the water";
    frames(60);
    // The same call set the dry plank alight at the start, so it is the water that makes the
    // difference now.
    plank->onFireBlow(nullptr);
    EXPECT_FALSE(plank->isFireing) << "wood in water does not catch fire";
}
