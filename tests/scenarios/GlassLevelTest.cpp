// The glass level: the egg stands on a pane laid over a pit between two ledges. Fire on the
// plank beside it heats the pane until it shatters and the egg drops out of the world; fire far
// off leaves the pane whole, and the level restarts.
#include <string>

#include "tests/scenarios/FireRig.h"

#include "game/world/ClassGlass.h"

using scenario::FireRig;

namespace {
constexpr int kLevel = 3;
struct GlassLevelTest : FireRig {};
} // namespace

TEST_F(GlassLevelTest, HeatShattersThePaneAndTheEggFalls) {
    load(kLevel);
    frames(60);
    engine::Ref<engine::GameObject> pane(eng.find("glass"));
    ASSERT_TRUE(pane);
    dropFireAt(0, -2.0f);
    ASSERT_TRUE(until([&] { return outcome.has_value(); }, 60 * 30));
    EXPECT_TRUE(*outcome);
    EXPECT_EQ(eggsAtEnd, 0u);
    EXPECT_FALSE(pane) << "the pane shattered";
}

TEST_F(GlassLevelTest, FireFarOffIsLost) {
    load(kLevel);
    frames(60);
    dropFireAt(0, -5.0f);
    ASSERT_TRUE(until([&] { return outcome.has_value(); }, 60 * 30));
    EXPECT_FALSE(*outcome);
    EXPECT_EQ(eggsAtEnd, 1u);
    EXPECT_TRUE(eng.find("glass"));
}

TEST_F(GlassLevelTest, DoingNothingWinsNothing) {
    load(kLevel);
    frames(60 * 15);
    EXPECT_FALSE(outcome.has_value());
    EXPECT_TRUE(eng.find("glass"));
}
