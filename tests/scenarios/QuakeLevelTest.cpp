// The earthquake level with dynamite played with the pointer: shaking the shelf the stick stands
// on jolts it, lights its fuse and blows up the egg in the valley beside it; shaking the valley,
// the egg's own piece, only rattles the egg, and the level is lost. Doing nothing wins nothing.
#include <string>

#include "tests/scenarios/FireRig.h"

#include "game/disasters/ClassGround.h"
#include "game/world/ClassDymanit.h"

using engine::Vec3;
using scenario::FireRig;

namespace {

constexpr int kLevel = 21;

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
    ASSERT_EQ(eng.findObjectsOfType<ClassDymanit>().size(), 2u);
    for (auto* d : eng.findObjectsOfType<ClassDymanit>())
        EXPECT_FALSE(d->isDestroyStart) << d->gameObject()->name() << ": fuse unlit";
}

TEST_F(QuakeLevel, ShakingTheDynamitesShelfBlowsTheEggUp) {
    // Left of the shelf's middle: the bar of buttons covers the screen's bottom right.
    shake({2.0f, -2.0f, 0});
    EXPECT_TRUE(shaking());
    ASSERT_TRUE(until([&] { return outcome.has_value(); }, 60 * 30));
    EXPECT_TRUE(*outcome);
    EXPECT_EQ(eggsAtEnd, 0u);
    EXPECT_EQ(key("PassedLevel" + std::to_string(kLevel)), 1);
}

TEST_F(QuakeLevel, ShakingTheEggsValleyOnlyRattlesIt) {
    shake({-2.5f, -2.0f, 0}); // the valley's west arm, under the stone on it
    EXPECT_TRUE(shaking());
    ASSERT_TRUE(until([&] { return outcome.has_value(); }, 60 * 40));
    EXPECT_FALSE(*outcome);
    EXPECT_GT(eggsAtEnd, 0u);
}
