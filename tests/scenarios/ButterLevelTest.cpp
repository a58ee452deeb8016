// The butter level: fire on the plank under the butter heats it until it bursts, and its blast
// reaches the egg sheltered in the valley under a metal lid; the flame it leaves stands where it
// was. Fire dropped on the lid burns nothing that matters, and the level restarts.
#include <cmath>
#include <string>

#include "tests/scenarios/FireRig.h"

#include "game/world/ClassBlow.h"
#include "game/world/ClassFire.h"
#include "game/world/ClassMaslo.h"

using scenario::FireRig;

namespace {
constexpr int kLevel = 8;
struct ButterLevelTest : FireRig {};
} // namespace

TEST_F(ButterLevelTest, FireUnderTheButterWins) {
    load(kLevel);
    frames(60);
    engine::Ref<engine::GameObject> butter(eng.find("butter"));
    ASSERT_TRUE(butter);
    const engine::Vec3 at = butter->position();
    dropFireAt(0, 2.4f);
    bool blew = false;
    ASSERT_TRUE(until(
        [&] {
            for (auto* b : eng.findObjectsOfType<ClassBlow>())
                blew = blew || (butter && b->parentObj.get() == butter.get());
            return outcome.has_value();
        },
        60 * 30));
    EXPECT_TRUE(blew) << "the butter's own blast did it";
    EXPECT_TRUE(*outcome);
    EXPECT_EQ(eggsAtEnd, 0u);
    frames(60); // to the middle of its blast
    EXPECT_FALSE(butter);
    // Its flame stands half the butter's height above where it burst.
    bool flame = false;
    for (auto* f : eng.findObjectsOfType<ClassFire>())
        flame = flame || std::abs(f->gameObject()->position().x - at.x) < 0.5f;
    EXPECT_TRUE(flame);
}

TEST_F(ButterLevelTest, FireOnTheRoofIsLost) {
    load(kLevel);
    frames(60);
    dropFireAt(0, -1.0f);
    ASSERT_TRUE(until([&] { return outcome.has_value(); }, 60 * 30));
    EXPECT_FALSE(*outcome);
    EXPECT_EQ(eggsAtEnd, 1u);
    EXPECT_TRUE(eng.find("butter"));
}

TEST_F(ButterLevelTest, DoingNothingWinsNothing) {
    load(kLevel);
    frames(60 * 15);
    EXPECT_FALSE(outcome.has_value());
    EXPECT_TRUE(eng.find("butter"));
}
