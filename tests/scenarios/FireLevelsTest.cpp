// The fire levels played as a player would: tap the fire icon, press on the scene at an x.
// A good aim is won through the burning; a meteor dropped far from everything is lost and the
// level restarts after the lose wait; doing nothing wins nothing.
#include <algorithm>
#include <map>
#include <string>

#include "tests/scenarios/FireRig.h"

#include "game/eggs/Egg.h"
#include "game/world/ClassWoodFire.h"

using scenario::FireRig;

namespace {

struct Aim {
    int level;
    float x;
    bool won;
};

std::string aimName(const ::testing::TestParamInfo<Aim>& i) {
    std::string x = std::to_string(static_cast<int>(i.param.x * 100));
    std::replace(x.begin(), x.end(), '-', 'm');
    return "level" + std::to_string(i.param.level) + "_x" + x;
}

struct FireAim : FireRig, ::testing::WithParamInterface<Aim> {};

// The physics step in which each named plank caught fire.
struct IgnitionLog {
    std::map<std::string, uint64_t> at;
    void look(engine::Engine& eng) {
        for (auto* w : eng.findObjectsOfType<ClassWoodFire>())
            if (w->isFireing && !at.count(w->gameObject()->name()))
                at[w->gameObject()->name()] = eng.time().fixedStepCount;
    }
};

} // namespace

TEST_P(FireAim, TheLevelEndsAsTheAimDeserves) {
    const Aim a = GetParam();
    load(a.level);
    frames(60); // settled
    dropFireAt(0, a.x);
    EXPECT_EQ(iconAt(0), nullptr) << "the fire icon is used up at the launch";
    ASSERT_TRUE(until([&] { return outcome.has_value(); }, 60 * 30));
    EXPECT_EQ(*outcome, a.won);
    const std::string n = std::to_string(a.level);
    if (a.won) {
        EXPECT_EQ(eggsAtEnd, 0u);
        EXPECT_EQ(key("PassedLevel" + n), 1);
        EXPECT_EQ(key("NoSkipLevel" + n), 1);
        EXPECT_EQ(key("NumLevelReadyForOpen"), a.level + 1);
        frames(200);
        EXPECT_EQ(ClassLevelController::CountReset, 0);
    } else {
        EXPECT_EQ(key("PassedLevel" + n), -1);
        EXPECT_GT(eggsAtEnd, 0u);
        EXPECT_TRUE(laughedAtEnd) << "the eggs laugh before the level gives up";
        // Then the level loads again.
        ASSERT_TRUE(until([&] { return ClassLevelController::CountReset == 1; }, 10));
        // The new level fades in and its bar lays itself out.
        EXPECT_TRUE(until([&] { return iconAt(0) != nullptr; }, 120)) << "a fresh bar";
        ASSERT_NE(ClassLevelController::LevelController.get(), nullptr);
        EXPECT_EQ(ClassLevelController::NumLevel, a.level);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, FireAim,
    ::testing::Values(Aim{3, -2.0f, true},   // the plank beside the glass: its heat shatters it
                      Aim{3, 0.0f, true},    // the egg itself, on the glass
                      Aim{3, -5.5f, false},  // bare ground
                      Aim{4, -1.0f, true},   // the first plank: fire runs into the cave
                      Aim{4, -2.3f, true},   // the second plank's open end
                      Aim{4, -3.2f, false},  // the roof's edge stops the meteor
                      Aim{4, -5.0f, false}), // the roof above the egg
    aimName);

TEST_F(FireRig, FireRunsPlankByPlankIntoTheCaveAndBurnsTheEgg) {
    load(4);
    frames(60);
    IgnitionLog log;
    dropFireAt(0, -1.0f);
    uint64_t eggDied = 0;
    ASSERT_TRUE(until(
        [&] {
            log.look(eng);
            const bool allDead =
                std::all_of(Egg::ArrEggsObjClass.begin(), Egg::ArrEggsObjClass.end(),
                            [](const Egg* e) { return e->isDied; });
            if (!eggDied && allDead) eggDied = eng.time().fixedStepCount;
            return outcome.has_value();
        },
        60 * 30));
    ASSERT_TRUE(*outcome);
    ASSERT_EQ(log.at.size(), 3u) << "every plank burnt";
    // Each catches fire from its neighbour's heat, 91 steps in it, never from the blast.
    EXPECT_GE(log.at["plank2"], log.at["plank1"] + 91);
    EXPECT_LE(log.at["plank2"], log.at["plank1"] + 95);
    EXPECT_GE(log.at["plank3"], log.at["plank2"] + 91);
    EXPECT_GE(eggDied, log.at["plank3"] + 90) << "the egg burns in the last plank's heat";
    EXPECT_GE(outcomeStep, eggDied);
}

TEST_F(FireRig, UntouchedLevelsAreNeverWon) {
    for (int level : {1, 2, 3, 4, 5, 6, 7, 8}) {
        SCOPED_TRACE("level " + std::to_string(level));
        outcome.reset();
        load(level);
        const size_t eggs = Egg::ArrEggsObjClass.size();
        ASSERT_GT(eggs, 0u);
        frames(60 * 20);
        EXPECT_FALSE(outcome.has_value());
        EXPECT_EQ(Egg::ArrEggsObjClass.size(), eggs) << "no egg dies of itself";
        EXPECT_EQ(key("PassedLevel" + std::to_string(level)), -1);
    }
}

TEST_F(FireRig, AMeteorOnAnEggBurnsItToDeath) {
    useFixtureScenes("fire"); // an egg alone on the ground, another on a tower
    load(1);
    frames(60);
    // egg2 sits alone on the ground, nothing that burns near it: only the blast can reach it.
    engine::GameObject* egg2 = eng.find("egg2");
    ASSERT_NE(egg2, nullptr);
    ASSERT_NE(eng.find("egg1"), nullptr);
    engine::Ref<engine::GameObject> target(egg2);
    engine::Ref<Egg> egg(egg2->getComponent<Egg>());
    ASSERT_TRUE(egg);
    ASSERT_EQ(iconAt(0)->name(), "iconFire");
    dropFireAt(0, egg2->position().x);
    bool burnt = false;
    ASSERT_TRUE(until(
        [&] {
            if (egg && egg->isFireing) burnt = true;
            return !target || (egg && egg->isDied);
        },
        60 * 10));
    EXPECT_TRUE(burnt) << "it died in the fire, not of the meteor's blow";
    engine::GameObject* egg1 = eng.find("egg1");
    ASSERT_NE(egg1, nullptr) << "the egg on the tower is out of the blast's reach";
    EXPECT_FALSE(egg1->getComponent<Egg>()->isDied);
    EXPECT_FALSE(outcome.has_value()) << "one egg lives: no win yet";
}
