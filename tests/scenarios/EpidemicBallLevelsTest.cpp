// Epidemic and ball lightning layouts (tests/fixtures/levels) played as a player would: infect one
// egg of the row and the disease takes them all, crossing a gap only through the egg on the stone
// between; throw the ball over the wall onto the egg and it wins, throw it straight at the egg (or
// onto the rim of the well the egg stands in) and the wall takes the blast.
#include "tests/scenarios/FireRig.h"

#include "game/disasters/ClassFireBall.h"
#include "game/disasters/ClassIconBallDisaster.h"

#include <map>
#include <string>

using engine::Vec3;
using scenario::FireRig;

namespace {
// The build indices the maps are played at, and the maps.
constexpr int kLevelEpidemic = 20;
constexpr int kLevelBall = 21;
constexpr int kLevelEpidemicBridge = 22;
constexpr int kLevelBallWell = 23;
const std::map<int, std::string> kMaps = {{kLevelEpidemic, "EpidemicRow"},
                                          {kLevelBall, "BallOverTheWall"},
                                          {kLevelEpidemicBridge, "EpidemicBridge"},
                                          {kLevelBallWell, "BallWell"}};
constexpr int kMaxFrames = 60 * 30;
// The ball swings about the held pointer for a few seconds before it hangs still over it.
constexpr int kBallSettleFrames = 300;
} // namespace

TEST_F(FireRig, EpidemicLevelInfectingTheFirstEggTakesTheWholeRow) {
    loadMap(kLevelEpidemic, kMaps.at(kLevelEpidemic));
    frames(60);
    tapWorld(iconAt(0)->position());
    frames(6);
    tapWorld(eng.find("eggA")->position());
    ASSERT_TRUE(until([&] { return outcome.has_value(); }, kMaxFrames));
    EXPECT_TRUE(*outcome);
    EXPECT_EQ(eggsAtEnd, 0u);
    EXPECT_EQ(key("PassedLevel" + std::to_string(kLevelEpidemic)), 1);
}

TEST_F(FireRig, EpidemicLevelReleasedOffTheEggsInfectsNobody) {
    loadMap(kLevelEpidemic, kMaps.at(kLevelEpidemic));
    frames(60);
    tapWorld(iconAt(0)->position());
    frames(6);
    tapWorld({0, 1.5f, 0}); // the sky
    frames(600);
    EXPECT_FALSE(outcome.has_value());
    for (const Egg* e : Egg::ArrEggsObjClass)
        EXPECT_FALSE(e->isDied || e->isEpidemAction);
    EXPECT_NE(iconAt(0), nullptr) << "the icon is still there to use";
}

namespace {
// Holds the pointer at `high` for `hold` frames, until the ball is over it, then drags it down
// to `low`.
void throwBall(FireRig& r, Vec3 high, Vec3 low, int hold = 70) {
    r.tapWorld(r.iconAt(0)->position());
    r.frames(75);
    r.input->press(r.frame() + 1, r.screenOf(high));
    r.frames(hold);
    r.input->moveTo(r.frame() + 1, r.screenOf(low));
}
} // namespace

TEST_F(FireRig, BallLevelThrownOverTheWallWins) {
    loadMap(kLevelBall, kMaps.at(kLevelBall));
    frames(60);
    const Vec3 e = eng.find("egg")->position();
    throwBall(*this, {e.x, 1.8f, 0}, {e.x, -3.5f, 0});
    ASSERT_TRUE(until([&] { return outcome.has_value(); }, kMaxFrames));
    EXPECT_TRUE(*outcome);
    EXPECT_TRUE(eng.findObjectsOfType<ClassTraceFireBall>().empty());
}

TEST_F(FireRig, BallLevelThrownStraightAtTheEggHitsTheWallAndLoses) {
    loadMap(kLevelBall, kMaps.at(kLevelBall));
    frames(60);
    const Vec3 e = eng.find("egg")->position();
    throwBall(*this, e, e);
    ASSERT_TRUE(until([&] { return outcome.has_value(); }, kMaxFrames));
    EXPECT_FALSE(*outcome);
    EXPECT_EQ(eggsAtEnd, 1u);
}

TEST_F(FireRig, EpidemicBridgeLevelCrossesTheGapOnlyThroughTheBridgeEgg) {
    loadMap(kLevelEpidemicBridge, kMaps.at(kLevelEpidemicBridge));
    frames(60);
    tapWorld(iconNamed("EPIDEMIC")->position());
    frames(6);
    tapWorld(eng.find("eggA")->position());
    // The frame each egg fell ill: the row beyond the gap only after the egg on the stone.
    std::map<std::string, uint64_t> illAt;
    ASSERT_TRUE(until(
        [&] {
            for (const Egg* e : Egg::ArrEggsObjClass)
                if (e->isStartDie) illAt.emplace(e->gameObject()->name(), frame());
            return outcome.has_value();
        },
        kMaxFrames));
    expectWon(kLevelEpidemicBridge);
    ASSERT_TRUE(illAt.count("eggBridge") && illAt.count("eggC"));
    EXPECT_LT(illAt["eggB"], illAt["eggBridge"]);
    EXPECT_LT(illAt["eggBridge"], illAt["eggC"]);
}

TEST_F(FireRig, EpidemicBridgeLevelReleasedOffTheEggsLoses) {
    loadMap(kLevelEpidemicBridge, kMaps.at(kLevelEpidemicBridge));
    frames(60);
    tapWorld(iconNamed("EPIDEMIC")->position());
    frames(6);
    tapWorld({0, 1.5f, 0}); // the sky
    frames(600);
    EXPECT_FALSE(outcome.has_value());
    for (const Egg* e : Egg::ArrEggsObjClass)
        EXPECT_FALSE(e->isDied || e->isEpidemAction);
}

TEST_F(FireRig, BallWellLevelDroppedIntoTheWellWins) {
    loadMap(kLevelBallWell, kMaps.at(kLevelBallWell));
    frames(60);
    const Vec3 e = eng.find("egg")->position();
    throwBall(*this, {e.x, 1.8f, 0}, {e.x, -3.5f, 0}, kBallSettleFrames);
    ASSERT_TRUE(until([&] { return outcome.has_value(); }, kMaxFrames));
    expectWon(kLevelBallWell);
}

TEST_F(FireRig, BallWellLevelDroppedOnTheRimLoses) {
    loadMap(kLevelBallWell, kMaps.at(kLevelBallWell));
    frames(60);
    const Vec3 rim = eng.find("wellLeft")->position();
    throwBall(*this, {rim.x, 1.8f, 0}, {rim.x, -3.5f, 0}, kBallSettleFrames);
    ASSERT_TRUE(until([&] { return outcome.has_value(); }, kMaxFrames));
    expectLostAndRestarted(kLevelBallWell);
}
