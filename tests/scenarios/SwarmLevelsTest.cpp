// The swarm levels played as a player would: tap the bee icon, press on an egg. The bees
// sting it to death and the level is won; called home too soon by a second tap on the icon,
// they leave the egg alive and the level is lost and restarts after the lose wait.
#include <string>

#include "tests/scenarios/FireRig.h"

using scenario::FireRig;

namespace {

// The first swarm levels' layouts (tests/fixtures/levels), each played as the level number
// it had.
constexpr int kLevelSting = 13;   // one egg on a bench
constexpr int kLevelTwoEggs = 14; // two eggs at the screen's ends, one swarm
const char* mapOf(int level) {
    return level == kLevelSting ? "SwarmBench" : "SwarmTwoEggs";
}

struct SwarmLevels : FireRig {
    // Taps the icon at `slot`, then presses on the egg named `egg`.
    void swarmAt(size_t slot, const char* egg) {
        engine::GameObject* icon = iconAt(slot);
        ASSERT_NE(icon, nullptr);
        tapWorld(icon->position());
        frames(12);
        engine::GameObject* e = eng.find(egg);
        ASSERT_NE(e, nullptr) << egg;
        tapWorld(e->position());
        frames(6);
    }
};

} // namespace

TEST_F(SwarmLevels, TheStungEggBreaksAndTheLevelIsWon) {
    loadMap(kLevelSting, mapOf(kLevelSting));
    frames(60);
    swarmAt(0, "egg");
    ASSERT_TRUE(until([&] { return outcome.has_value(); }, 60 * 40));
    expectWon(kLevelSting);
}

TEST_F(SwarmLevels, BeesCalledHomeAtOnceLeaveTheEggAndTheLevelIsLost) {
    loadMap(kLevelSting, mapOf(kLevelSting));
    frames(60);
    swarmAt(0, "egg");
    frames(30);
    tapWorld(iconAt(0)->position()); // home, before the first sting breaks anything
    ASSERT_TRUE(until([&] { return outcome.has_value(); }, 60 * 40));
    expectLostAndRestarted(kLevelSting);
}

// Sent at the west egg first, the bees pass over the pillar to the east one; from the east
// they mostly pile up against the pillar's side until the countdown runs out.
TEST_F(SwarmLevels, OneSwarmTakesBothEggsTurningFromTheWestToTheEast) {
    loadMap(kLevelTwoEggs, mapOf(kLevelTwoEggs));
    frames(60);
    swarmAt(0, "eggWest");
    ASSERT_TRUE(until([&] { return outcome.has_value(); }, 60 * 40));
    expectWon(kLevelTwoEggs);
}

TEST_F(SwarmLevels, CalledHomeAfterTheFirstEggTheSecondStands) {
    loadMap(kLevelTwoEggs, mapOf(kLevelTwoEggs));
    frames(60);
    swarmAt(0, "eggWest");
    ASSERT_TRUE(until(
        [&] {
            Egg* e = eng.find("eggWest") ? eng.find("eggWest")->getComponent<Egg>() : nullptr;
            return !e || e->isDied;
        },
        60 * 20));
    tapWorld(iconAt(0)->position());
    ASSERT_TRUE(until([&] { return outcome.has_value(); }, 60 * 40));
    expectLostAndRestarted(kLevelTwoEggs);
}

TEST_F(SwarmLevels, UntouchedSwarmLevelsAreNeverWon) {
    for (int level : {kLevelSting, kLevelTwoEggs}) {
        SCOPED_TRACE("level " + std::to_string(level));
        loadMap(level, mapOf(level));
        frames(60 * 20);
        EXPECT_FALSE(outcome.has_value());
    }
}
