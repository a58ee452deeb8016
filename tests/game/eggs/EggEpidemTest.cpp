/*
 * Follows the epidemic from contact to burst, counted in physics steps. The first test hands the
 * egg a collider directly and checks each timer; the second uses eggs from the template and lets a
 * real area infect a neighbour through physics. Objects that vanish on the way are held in Ref,
 * which turns false once they are removed.
 */
#include "engine/content/Instantiate.h"
#include "game/disasters/ClassEpidemArea.h"
#include "tests/game/eggs/EggFixture.h"

using engine::Ref;

namespace {
struct EggEpidemTest : EggFixture {
    // Physics steps until `done`, at most `max`.
    template <class F> int stepsUntil(F done, int max = 1000) {
        // The condition is tested before each step, so 0 means it already held; a result of `max`
        // can also mean that it never came true.
        int n = 0;
        while (!done() && n < max) {
            steps(1);
            ++n;
        }
        return n;
    }
};
} // namespace

TEST_F(EggEpidemTest, TouchedEggFallsIllAfter117StepsAndBurstsAfter284More) {
    Ref<SpyEgg> e = egg();
    auto* trigger = eng.createObject("trigger")->addComponent<engine::CircleCollider2D>();
    trigger->isTrigger = true;
    e->setInEpidemArea(trigger);
    EXPECT_FALSE(e->isInEpidemArea) << "a trigger of the egg does not count";
    e->setInEpidemArea(e->gameObject()->getComponent<engine::Collider>());
    EXPECT_TRUE(e->isInEpidemArea);
    EXPECT_EQ(e->timerWaitZarazaInArea, 1) << "the first pass counts at once";
    e->setInEpidemArea(e->gameObject()->getComponent<engine::Collider>());
    EXPECT_EQ(e->timerWaitZarazaInArea, 1) << "a second touch starts no second wait";

    EXPECT_EQ(stepsUntil([&] { return e->isEpidemAction; }), 117);
    EXPECT_TRUE(e->isStartDie);
    EXPECT_EQ(e->asked.back(), "eggAnimEpidem");
    // 283 steps bring the timer to 284 with the egg still whole, and the single step below bursts
    // it: 283 + 1 = 284.
    EXPECT_EQ(stepsUntil([&] { return e->timerAnimEpidem == 284; }), 283);
    EXPECT_EQ(e->askedCount("eggAnimChih"), 1);
    EXPECT_EQ(e->askedCount("eggAnimChihDouble"), 2);
    EXPECT_FALSE(e->isDied);
    steps(1);
    EXPECT_FALSE(e) << "burst 284 steps after the infection, and removed like a broken egg";
    EXPECT_EQ(deaths->died.size(), 1u);
}

TEST_F(EggEpidemTest, AnInfectedEggsAreaInfectsItsNeighbourAndFadesWhenItBursts) {
    engine::GameObject* a = engine::instantiate("eggs/egg", {0, 0, 0});
    engine::GameObject* b = engine::instantiate("eggs/egg", {0.9f, 0, 0});
    engine::GameObject* far = engine::instantiate("eggs/egg", {5, 0, 0});
    // Without gravity the eggs keep their places, so only distance decides: 0.9 lies within the
    // area, 5 outside.
    for (auto* o : {a, b, far})
        o->getComponent<engine::Rigidbody2D>()->gravityScale = 0;
    Ref<Egg> ea = a->getComponent<Egg>(), eb = b->getComponent<Egg>(),
             efar = far->getComponent<Egg>();
    steps(1);
    ea->prepareEpidemDisaster();
    ASSERT_TRUE(ea->cloneDistanceEpidem) << "the preview while the player presses";
    ea->createAreaEpidemFromMouse();
    EXPECT_FALSE(ea->cloneDistanceEpidem) << "the release removes every preview";
    Ref<ClassEpidemArea> area = ea->cloneAreaEpidem;
    ASSERT_TRUE(area);
    EXPECT_EQ(area->eggParentObjectClass.get(), ea.get());
    const int ill = stepsUntil([&] { return eb->isEpidemAction; }, 400);
    EXPECT_GE(ill, 117);
    EXPECT_LE(ill, 119) << "the neighbour's wait starts on its first physics step in the area";
    EXPECT_FALSE(efar->isInEpidemArea);
    // The limit of 400 leaves room for the 284 steps from infection to burst.
    stepsUntil([&] { return !ea; }, 400);
    ASSERT_TRUE(area);
    EXPECT_TRUE(area->isStartHide) << "its egg gone, the area fades";
    stepsUntil([&] { return !area; }, 200);
    EXPECT_FALSE(area);
}
