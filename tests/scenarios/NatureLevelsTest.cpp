// The flood, wind and landslide levels played with the pointer: each is won with its own icon
// used well, lost when misplayed, and not won by doing nothing. The flood and landslide maps are
// the first layouts of those levels, kept in tests/fixtures/levels; the wind level is the game's.
#include <string>

#include "tests/scenarios/FireRig.h"

#include "engine/physics/Rigidbody2D.h"
#include "game/disasters/ClassWaterDisaster.h"

using engine::Vec2;
using engine::Vec3;
using scenario::FireRig;

namespace {

// A test that plays a level loads it, lets it run for 60 frames, takes an icon with selectIcon and
// then gives a tap or drag in world coordinates, which reaches the game as scripted pointer input.
// endsWithin steps the game until the rig's outcome is set, by a win or a loss, and the test then
// reads that outcome, the eggs left or the saved pass key. The order matters: outcome is
// dereferenced, so the wait has to be asserted first.
constexpr int kFlood = 9, kWind = 10, kLandslide = 11, kCutThenWind = 12;

// The fixture map each level number plays here; the wind level is content's own.
const char* mapOf(int level) {
    switch (level) {
    case kFlood:
        return "FloodTwoEggs";
    case kLandslide:
        return "LandslideBridge";
    case kCutThenWind:
        return "CutThenWind";
    default:
        return nullptr;
    }
}

struct Nature : FireRig {
    void play(int level) {
        if (const char* map = mapOf(level))
            loadMap(level, map);
        else
            load(level);
    }
    void selectIcon(size_t slot = 0) {
        engine::GameObject* icon = iconAt(slot);
        ASSERT_NE(icon, nullptr);
        tapWorld(icon->position());
        frames(6);
    }
    // Press at `from`, drag to `to` over `steps` frames, release there.
    void drag(Vec3 from, Vec3 to, int steps = 20) {
        const uint64_t f = frame() + 1;
        input->press(f, screenOf(from));
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            input->moveTo(f + static_cast<uint64_t>(i), screenOf(from + (to - from) * t));
        }
        input->release(f + static_cast<uint64_t>(steps) + 1, screenOf(to));
        frames(steps + 4);
    }
    bool endsWithin(int seconds) {
        return until([&] { return outcome.has_value(); }, 60 * seconds);
    }
    void expectWon(int level) {
        EXPECT_TRUE(*outcome);
        EXPECT_EQ(eggsAtEnd, 0u);
        EXPECT_EQ(key("PassedLevel" + std::to_string(level)), 1);
    }
};

} // namespace

TEST_F(Nature, DoingNothingWinsNone) {
    for (int level : {kWind, kFlood, kLandslide, kCutThenWind}) { // the game's level first
        outcome.reset();
        play(level);
        frames(60 * 12);
        EXPECT_FALSE(outcome.has_value() && *outcome) << "level " << level;
        EXPECT_FALSE(Egg::ArrEggsObjClass.empty()) << "level " << level;
    }
}

TEST_F(Nature, TheFloodDrownsTheEggs) {
    play(kFlood);
    frames(60);
    selectIcon();
    tapWorld({2, -1, 0});
    frames(6);
    ASSERT_TRUE(ClassWaterDisaster::IsWaterInAction);
    // Half-way up the planks float on the surface and the stone stays down.
    ASSERT_TRUE(until([] { return ClassWaterDisaster::curUpYWater > -0.3f; }, 60 * 10));
    frames(60);
    float plankY = -99, stoneY = 99;
    for (engine::GameObject* o : eng.findAllWithTag("wood"))
        plankY = std::max(plankY, o->position().y);
    if (engine::GameObject* s = eng.find("stone")) stoneY = s->position().y;
    EXPECT_GT(plankY, -1.0f) << "a plank floats";
    EXPECT_LT(stoneY, -1.5f) << "the stone does not";
    ASSERT_TRUE(endsWithin(40));
    expectWon(kFlood);
}

TEST_F(Nature, AFloodDrainedAtOnceDrownsNobody) {
    play(kFlood);
    frames(60);
    selectIcon();
    tapWorld({0, 0, 0});
    frames(20);
    tapWorld(iconAt(0)->position()); // stop it while it is still low
    ASSERT_TRUE(endsWithin(60));
    EXPECT_FALSE(*outcome);
    EXPECT_GT(eggsAtEnd, 0u);
}

TEST_F(Nature, WindTowardsTheEdgeRollsTheEggOffItsShelf) {
    load(kWind);
    frames(60);
    selectIcon();
    tapWorld({3, 0, 0}); // right of the middle: blows to the right
    frames(6);
    EXPECT_EQ(ClassIconController::coursVeter, -1);
    ASSERT_TRUE(endsWithin(30));
    expectWon(kWind);
}

TEST_F(Nature, WindTheOtherWayPressesTheEggToTheCliff) {
    load(kWind);
    frames(60);
    selectIcon();
    tapWorld({-3, 0, 0});
    ASSERT_TRUE(endsWithin(40));
    EXPECT_FALSE(*outcome);
}

TEST_F(Nature, ACutUnderTheEggDropsItOntoTheStones) {
    play(kLandslide);
    frames(60);
    selectIcon();
    drag({-1.5f, 1, 0}, {0, 1, 0});
    ASSERT_TRUE(endsWithin(30));
    expectWon(kLandslide);
}

TEST_F(Nature, ACutAtTheBridgesEndLeavesTheEgg) {
    play(kLandslide);
    frames(60);
    selectIcon();
    drag({0.5f, 1, 0}, {1.9f, 1, 0});
    ASSERT_TRUE(endsWithin(40));
    EXPECT_FALSE(*outcome);
}

TEST_F(Nature, ACutInTheRoofThenWindDropsTheEggThroughTheGap) {
    play(kCutThenWind);
    frames(60);
    selectIcon(0);
    drag({-0.5f, -1, 0}, {-1.5f, -1, 0});
    frames(90); // the wind icon slides into the first place
    ASSERT_EQ(iconAt(1), nullptr) << "the landslide is over";
    selectIcon(0);
    tapWorld({3, 0, 0});
    ASSERT_TRUE(endsWithin(30));
    expectWon(kCutThenWind);
}

TEST_F(Nature, WindFirstRollsTheEggOverTheRoofAndTheCutComesTooLate) {
    play(kCutThenWind);
    frames(60);
    selectIcon(1);
    tapWorld({3, 0, 0});
    ASSERT_TRUE(until(
        [] {
            return !ClassIconController::IconController->arrAllIcons.empty() &&
                   ClassIconController::IconController->arrAllIcons.size() == 1;
        },
        60 * 10));
    frames(60 * 4);
    selectIcon(0);
    drag({-0.5f, -1, 0}, {-1.5f, -1, 0});
    ASSERT_TRUE(endsWithin(40));
    EXPECT_FALSE(*outcome);
}
