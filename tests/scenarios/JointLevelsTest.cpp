// The levels built on chains, clamps and rock outlines, played as a player would: one fire
// meteor each. Burning the plank a metal beam hangs by drops it on the egg, also when the fire
// comes along the plank bridged to it; burning the shelf an egg is clamped to drops the egg (the
// first layout of that level, tests/fixtures/levels); fire on the walkway of planks reaches the
// plank that bridges the rock's crevice, and the egg on it drops in. A meteor aimed where it
// frees nothing loses, and doing nothing wins nothing.
#include <algorithm>
#include <string>

#include "tests/scenarios/FireRig.h"

#include "game/eggs/Egg.h"

using scenario::FireRig;

namespace {

// Build indices of the levels (content/build.json); the clamped egg's is its fixture map's.
constexpr int kChainLevel = 14;
constexpr int kClampLevel = 18;
constexpr int kRockLevel = 19;
const char* const kClampMap = "ClampedEggShelf";

struct Aim {
    int level;
    float x;
    bool won;
    const char* what;
};

std::string aimName(const ::testing::TestParamInfo<Aim>& i) {
    return i.param.what;
}

struct JointLevels : FireRig {
    void play(int level) {
        if (level == kClampLevel)
            loadMap(level, kClampMap);
        else
            load(level);
    }
};

struct JointLevelAim : JointLevels, ::testing::WithParamInterface<Aim> {};

} // namespace

TEST_P(JointLevelAim, TheLevelEndsAsTheAimDeserves) {
    const Aim a = GetParam();
    play(a.level);
    frames(60);
    dropFireAt(0, a.x);
    ASSERT_TRUE(until([&] { return outcome.has_value(); }, 60 * 40));
    EXPECT_EQ(*outcome, a.won);
    const std::string n = std::to_string(a.level);
    if (a.won) {
        EXPECT_EQ(eggsAtEnd, 0u);
        EXPECT_EQ(key("PassedLevel" + n), 1);
    } else {
        EXPECT_GT(eggsAtEnd, 0u);
        EXPECT_EQ(key("PassedLevel" + n), -1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, JointLevelAim,
    ::testing::Values(Aim{kChainLevel, 0.3f, true, "chain_plankHoldingTheBeam"},
                      Aim{kChainLevel, 2.9f, true, "chain_bridgeCarriesTheFire"},
                      Aim{kChainLevel, 0.9f, false, "chain_hingeAboveThePlank"},
                      Aim{kChainLevel, -3.2f, false, "chain_plankBesideIt"},
                      Aim{kChainLevel, -5.5f, false, "chain_bareGround"},
                      Aim{kClampLevel, 0.5f, true, "clamp_shelfOfTheEgg"},
                      Aim{kClampLevel, 4.2f, false, "clamp_plankFarAway"},
                      Aim{kRockLevel, -4.4f, true, "rock_walkwayToTheBridge"},
                      Aim{kRockLevel, 1.5f, false, "rock_plankInTheValley"},
                      Aim{kRockLevel, 5.6f, false, "rock_plankOnTheFarLedge"}),
    aimName);

// The beam falls because its plank is gone, not because the meteor struck the egg.
TEST_F(JointLevels, TheBurntPlankLetsTheBeamFallOnTheEgg) {
    load(kChainLevel);
    frames(60);
    engine::GameObject* beam = eng.find("beamHanging");
    ASSERT_NE(beam, nullptr);
    ASSERT_NE(eng.find("plankChain"), nullptr);
    const float hung = beam->position().y;
    dropFireAt(0, 0.3f);
    bool plankGoneWhileHung = false;
    ASSERT_TRUE(until(
        [&] {
            if (!eng.find("plankChain") && beam->position().y > hung - 0.05f)
                plankGoneWhileHung = true;
            return outcome.has_value();
        },
        60 * 40));
    EXPECT_TRUE(plankGoneWhileHung) << "the beam hung until its plank burnt away";
    EXPECT_TRUE(*outcome);
    EXPECT_LT(beam->position().y, hung - 1.0f) << "the beam fell";
}

TEST_F(JointLevels, TheClampedEggHangsUntilItsShelfBurns) {
    play(kClampLevel);
    frames(60);
    engine::GameObject* egg = eng.find("egg");
    ASSERT_NE(egg, nullptr);
    const float hung = egg->position().y;
    frames(600);
    ASSERT_NE(eng.find("egg"), nullptr);
    EXPECT_NEAR(egg->position().y, hung, 0.02f) << "the clamp holds the egg under its shelf";
}

TEST_F(JointLevels, UntouchedAreNeverWon) {
    for (int level : {kChainLevel, kRockLevel, kClampLevel}) { // the fixture map last
        SCOPED_TRACE("level " + std::to_string(level));
        outcome.reset();
        play(level);
        const size_t eggs = Egg::ArrEggsObjClass.size();
        ASSERT_GT(eggs, 0u);
        frames(60 * 20);
        EXPECT_FALSE(outcome.has_value());
        EXPECT_EQ(Egg::ArrEggsObjClass.size(), eggs);
    }
}
