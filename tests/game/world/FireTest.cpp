// A flame burns what stands in it, one tick per physics step and collider, and goes out in
// the flood's water.
#include "engine/content/Instantiate.h"
#include "game/world/ClassFire.h"
#include "tests/game/world/WorldFixture.h"

using engine::GameObject;
using engine::Ref;

namespace {

struct FireTest : WorldFixture {
    ClassFire* flame() {
        GameObject* o = eng.createObject("fire");
        auto* c = o->addComponent<engine::BoxCollider2D>();
        c->isTrigger = true;
        c->size = {2, 2};
        return o->addComponent<ClassFire>();
    }
};

} // namespace

TEST_F(FireTest, OneTickPerStepAndColliderUntilTheObjectBurns) {
    flame();
    auto* d = body<ClassDestroyObjects>("box", {0.2f, 0});
    // A second collider of the same object stands in the flame as well.
    d->gameObject()->addComponent<engine::CircleCollider2D>()->radius = 0.3f;
    d->timeInFire2 = 40;
    steps(2); // the trigger's stays begin the step after it was entered
    const int before = d->timeInFire2;
    steps(10);
    EXPECT_EQ(before - d->timeInFire2, 20);
    // Burning without a blast template breaks it at once: watch it step by step.
    Ref<ClassDestroyObjects> box(d);
    const int left = d->timeInFire2;
    bool burnt = false;
    int stepsToBurn = 0;
    while (box && !burnt && stepsToBurn < 40) {
        steps(1);
        ++stepsToBurn;
        if (box && box->isFireing) burnt = true;
    }
    EXPECT_TRUE(burnt || !box) << "its ticks used up, it burns";
    EXPECT_EQ(stepsToBurn, left / 2) << "two ticks a step";
    if (box) {
        EXPECT_TRUE(box->isDestroyStart);
    }
}

TEST_F(FireTest, TheFloodsWaterPutsItOut) {
    ClassFire* f = flame();
    Ref<GameObject> o(f->gameObject());
    auto* d = body<ClassDestroyObjects>("box");
    steps(2);
    GameObject* water = eng.createObject("triggerWater");
    water->addComponent<engine::BoxCollider2D>()->isTrigger = true;
    water->addComponent<engine::Rigidbody2D>()->gravityScale = 0;
    steps(2);
    EXPECT_TRUE(f->isStartDestroy);
    const int ticks = d->timeInFire2;
    steps(10);
    EXPECT_EQ(d->timeInFire2, ticks) << "a flame going out burns nothing";
    steps(120);
    EXPECT_FALSE(o) << "faded and gone";
}
