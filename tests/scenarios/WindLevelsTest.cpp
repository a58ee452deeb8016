// The wind levels of chapter one played as a player would: the side a gust blows to, and the
// order of fire and wind, decide the level. Each play is a row: the icons used, where, and the
// end it deserves; every one of them is lost the other way round.
#include <string>
#include <vector>

#include "tests/scenarios/FireRig.h"

using scenario::FireRig;

namespace {

// One use of an icon: the disaster, the x pressed (mid-screen height) and the frames waited
// before its icon is tapped. A wind still blowing keeps its icon in the bar, and a tap on it
// calls the wind off: a second gust waits until the first is over.
struct Use {
    const char* disaster;
    float x;
    int after;
};

struct Play {
    int level;
    std::vector<Use> uses;
    bool won;
    const char* what;
};

std::string playName(const ::testing::TestParamInfo<Play>& i) {
    return i.param.what;
}

struct WindLevel : FireRig, ::testing::WithParamInterface<Play> {};

constexpr float kRight = 3, kLeft = -3; // presses right of the middle blow right

} // namespace

TEST_P(WindLevel, TheLevelEndsAsThePlayDeserves) {
    const Play& p = GetParam();
    load(p.level);
    frames(60);
    for (const Use& u : p.uses) {
        frames(u.after);
        engine::GameObject* icon = iconNamed(u.disaster);
        ASSERT_NE(icon, nullptr) << u.disaster;
        tapWorld(icon->position());
        frames(10);
        tapWorld({u.x, 0, 0});
        frames(4);
    }
    ASSERT_TRUE(until([&] { return outcome.has_value(); }, 60 * 40));
    EXPECT_EQ(*outcome, p.won);
    EXPECT_EQ(key("PassedLevel" + std::to_string(p.level)), p.won ? 1 : -1);
}

INSTANTIATE_TEST_SUITE_P(
    ChapterOne, WindLevel,
    ::testing::Values(
        Play{11, {{"WIND", kRight, 0}}, true, "dominoes_towardsTheEgg"},
        Play{11, {{"WIND", kLeft, 0}}, false, "dominoes_awayFromTheEgg"},
        Play{12, {{"WIND", kLeft, 0}}, true, "beam_stoneBlownOffOntoTheEgg"},
        Play{12, {{"WIND", kRight, 0}}, false, "beam_stonePinnedByTheOther"},
        Play{13, {{"WIND", kLeft, 0}, {"WIND", kRight, 360}}, true, "cliffs_oneGustEachWay"},
        Play{13, {{"WIND", kRight, 0}, {"WIND", kRight, 360}}, false, "cliffs_twiceTheSameWay"},
        Play{15, {{"WIND", kRight, 0}}, true, "gate_stoneDrivenThroughIt"},
        Play{15, {{"WIND", kLeft, 0}}, false, "gate_stoneStopsAtTheCliff"},
        Play{16, {{"FIRE", -3, 0}, {"WIND", kRight, 90}}, true, "tether_burntThenBlown"},
        Play{16, {{"WIND", kRight, 0}, {"FIRE", -3, 240}}, false, "tether_blownThenBurnt"},
        Play{16, {{"FIRE", -3, 0}, {"WIND", kLeft, 90}}, false, "tether_burntThenBlownBack"},
        Play{17, {{"WIND", kRight, 0}}, true, "seesaw_stoneSlidesIntoTheEgg"},
        Play{17, {{"WIND", kLeft, 0}}, false, "seesaw_cliffHoldsTheStone"}),
    playName);
