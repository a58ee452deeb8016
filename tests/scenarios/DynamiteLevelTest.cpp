// The dynamite level played as a player would: fire dropped on the first stick sets off the
// row that climbs to the hut and blows its wall away, and the metal roof falls on the egg;
// fire dropped beside the hut does nothing the hut's metal roof and walls cannot stand, and the
// level restarts.
#include <map>
#include <string>

#include "tests/scenarios/FireRig.h"

#include "game/eggs/Egg.h"
#include "game/world/ClassBlow.h"
#include "game/world/ClassDymanit.h"

using scenario::FireRig;

namespace {

constexpr int kLevel = 7;

struct DynamiteLevelTest : FireRig {
    // The physics step in which each stick placed its first blast.
    std::map<std::string, uint64_t> blownAt;
    void watch() {
        for (auto* b : eng.findObjectsOfType<ClassBlow>())
            if (engine::GameObject* p = b->parentObj.get(); p && !blownAt.count(p->name()))
                blownAt[p->name()] = eng.time().fixedStepCount;
    }
};

} // namespace

TEST_F(DynamiteLevelTest, FireOnTheFirstStickSetsOffTheChainAndWins) {
    load(kLevel);
    frames(60);
    ASSERT_EQ(eng.findObjectsOfType<ClassDymanit>().size(), 4u);
    dropFireAt(0, -4);
    ASSERT_TRUE(until(
        [&] {
            watch();
            return outcome.has_value();
        },
        60 * 30));
    EXPECT_TRUE(*outcome);
    EXPECT_EQ(eggsAtEnd, 0u);
    EXPECT_EQ(key("PassedLevel" + std::to_string(kLevel)), 1);
    ASSERT_EQ(blownAt.size(), 4u);
    EXPECT_LT(blownAt["dynamite1"], blownAt["dynamite2"]);
    EXPECT_LT(blownAt["dynamite2"], blownAt["dynamite3"]);
    EXPECT_LT(blownAt["dynamite3"], blownAt["dynamite4"]);
    EXPECT_EQ(eng.find("wallLeft"), nullptr) << "the blast broke the wall";
}

TEST_F(DynamiteLevelTest, FireBesideTheHutIsLost) {
    load(kLevel);
    frames(60);
    dropFireAt(0, 5.5f);
    ASSERT_TRUE(until([&] { return outcome.has_value(); }, 60 * 30));
    EXPECT_FALSE(*outcome);
    EXPECT_EQ(eggsAtEnd, 1u);
    EXPECT_EQ(eng.findObjectsOfType<ClassBlow>().size(), 0u);
}

TEST_F(DynamiteLevelTest, DoingNothingWinsNothing) {
    load(kLevel);
    frames(60 * 15);
    EXPECT_FALSE(outcome.has_value());
    EXPECT_EQ(eng.findObjectsOfType<ClassBlow>().size(), 0u);
    for (auto* d : eng.findObjectsOfType<ClassDymanit>())
        EXPECT_FALSE(d->isDestroyStart);
}
