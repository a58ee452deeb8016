// The earthquake level played with the pointer: shaking the block the dynamite stands on
// jolts the stick, lights its fuse and blows the egg beside it away; shaking the egg's own
// block only rattles the egg, and the level is lost. Doing nothing wins nothing.
#include <string>

#include "tests/scenarios/FireRig.h"

#include "game/disasters/ClassGround.h"
#include "game/world/ClassDymanit.h"

using engine::Vec3;
using scenario::FireRig;

namespace {

constexpr int kLevel = 24;

struct QuakeLevel : FireRig {
    void shake(Vec3 ground) {
        load(kLevel);
        frames(60);
        tapWorld(iconAt(0)->position());
        frames(6);
        tapWorld(ground);
        frames(6);
    }
    bool shaking() {
        for (auto* g : eng.findObjectsOfType<ClassGround>())
            if (g->isShaking()) return true;
        return false;
    }
};

} // namespace

TEST_F(QuakeLevel, DoingNothingWinsNothing) {
    load(kLevel);
    frames(60 * 15);
    EXPECT_FALSE(outcome.has_value() && *outcome);
    EXPECT_FALSE(Egg::ArrEggsObjClass.empty());
    ASSERT_EQ(eng.findObjectsOfType<ClassDymanit>().size(), 1u);
    EXPECT_FALSE(eng.findObjectsOfType<ClassDymanit>()[0]->isDestroyStart) << "fuse unlit";
}

TEST_F(QuakeLevel, ShakingTheDynamitesBlockBlowsTheEggAway) {
    // Left of the block's middle: the bar of buttons covers its right.
    shake({3.6f, -3, 0});
    EXPECT_TRUE(shaking());
    ASSERT_TRUE(until([&] { return outcome.has_value(); }, 60 * 30));
    EXPECT_TRUE(*outcome);
    EXPECT_EQ(eggsAtEnd, 0u);
    EXPECT_EQ(key("PassedLevel" + std::to_string(kLevel)), 1);
}

TEST_F(QuakeLevel, ShakingTheEggsBlockOnlyRattlesIt) {
    shake({2, -3, 0});
    EXPECT_TRUE(shaking());
    ASSERT_TRUE(until([&] { return outcome.has_value(); }, 60 * 40));
    EXPECT_FALSE(*outcome);
    EXPECT_GT(eggsAtEnd, 0u);
}
