// The hail levels played as a player would: tap the hail icon, press on the scene to start the
// storm. Stones across the whole width crack and break the egg in the open and the level is
// won; stopped at once by a tap on the icon, the storm leaves it whole and the level is lost.
// Under a roof of butter the egg waits for a fire aimed at the roof: fire wide of it leaves
// that egg whole and the level lost.
#include <string>

#include "tests/scenarios/FireRig.h"

using scenario::FireRig;

namespace {

// The first hail levels' layouts (tests/fixtures/levels), each played as the level number it
// had.
constexpr int kLevelOpen = 15; // an egg in the open
constexpr int kLevelRoof = 16; // an egg under a butter roof, fire and hail
const char* mapOf(int level) {
    return level == kLevelOpen ? "HailOpen" : "HailButterRoof";
}

struct HailLevels : FireRig {
    // Taps the hail icon, then presses on the middle of the scene.
    void startHail() {
        engine::GameObject* icon = iconNamed("HAIL");
        ASSERT_NE(icon, nullptr);
        tapWorld(icon->position());
        frames(12);
        tapWorld({0, 0, 0});
        frames(6);
    }
    void dropFire(float x) {
        engine::GameObject* icon = iconNamed("FIRE");
        ASSERT_NE(icon, nullptr);
        tapWorld(icon->position());
        frames(6);
        tapWorld({x, 0, 0});
        frames(6);
    }
};

} // namespace

TEST_F(HailLevels, TheStormBreaksTheEggInTheOpen) {
    loadMap(kLevelOpen, mapOf(kLevelOpen));
    frames(60);
    startHail();
    ASSERT_TRUE(until([&] { return outcome.has_value(); }, 60 * 40));
    expectWon(kLevelOpen);
}

TEST_F(HailLevels, AStormStoppedAtOnceLeavesTheEggWhole) {
    loadMap(kLevelOpen, mapOf(kLevelOpen));
    frames(60);
    startHail();
    frames(20);
    tapWorld(iconNamed("HAIL")->position());
    ASSERT_TRUE(until([&] { return outcome.has_value(); }, 60 * 40));
    expectLostAndRestarted(kLevelOpen);
}

TEST_F(HailLevels, FireClearsTheRoofThenTheHailFindsBothEggs) {
    loadMap(kLevelRoof, mapOf(kLevelRoof));
    frames(60);
    dropFire(0);
    frames(60 * 8);
    startHail();
    ASSERT_TRUE(until([&] { return outcome.has_value(); }, 60 * 40));
    expectWon(kLevelRoof);
}

TEST_F(HailLevels, FireWideOfTheRoofLeavesTheEggUnderItToTheHail) {
    loadMap(kLevelRoof, mapOf(kLevelRoof));
    frames(60);
    dropFire(-5.5f);
    frames(60 * 8);
    startHail();
    ASSERT_TRUE(until([&] { return outcome.has_value(); }, 60 * 40));
    expectLostAndRestarted(kLevelRoof);
    EXPECT_EQ(eggsAtEnd, 1u) << "the egg under the roof";
}

TEST_F(HailLevels, UntouchedHailLevelsAreNeverWon) {
    for (int level : {kLevelOpen, kLevelRoof}) {
        SCOPED_TRACE("level " + std::to_string(level));
        loadMap(level, mapOf(level));
        frames(60 * 20);
        EXPECT_FALSE(outcome.has_value());
    }
}
