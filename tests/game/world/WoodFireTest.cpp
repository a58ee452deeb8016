// Burning wood with the game's own plank: catching fire from a blast, heat spreading to a
// neighbour, charring and crumbling into dark fragments, and water ending the burning.
#include <string>

#include "engine/content/Instantiate.h"
#include "engine/render/SpriteRenderer.h"
#include "game/world/ClassBlowFire.h"
#include "game/world/ClassOskolkiMasloAll.h"
#include "game/world/ClassWoodFire.h"
#include "tests/game/world/WorldFixture.h"

using engine::GameObject;
using engine::Ref;
using engine::Vec3;

namespace {

struct WoodFireTest : WorldFixture {
    void SetUp() override {
        GameObject* ground = eng.createObject("ground");
        ground->setPosition({0, -0.5f, 0});
        ground->addComponent<engine::BoxCollider2D>()->size = {40, 1};
    }
    // A plank lying on the ground at x, settled and past its grace steps.
    ClassWoodFire* plank(float x, const char* name = "plank") {
        GameObject* o = engine::instantiate("world/plank", {x, 0.137f, 0});
        EXPECT_NE(o, nullptr);
        o->setName(name);
        return o->getComponent<ClassWoodFire>();
    }
    // Steps until `w` burns; the count of steps, or -1 past `limit`.
    int stepsUntilBurning(ClassWoodFire* w, int limit) {
        for (int i = 1; i <= limit; ++i) {
            steps(1);
            if (w->isFireing) return i;
        }
        return -1;
    }
};

} // namespace

TEST_F(WoodFireTest, ABlastSetsAPlankAlightInItsFirstStepAndTheHeatComesOn) {
    ClassWoodFire* w = plank(0);
    steps(30);
    ASSERT_FALSE(w->fireCollider->enabled()) << "no heat before the fire";
    engine::instantiate("world/fireBlow", {0.5f, 0.6f, 0});
    steps(1);
    EXPECT_TRUE(w->isFireing);
    EXPECT_TRUE(w->fireCollider->enabled());
    EXPECT_TRUE(w->particle->emitting);
    steps(40);
    EXPECT_GT(w->particle->rate, 30.0f) << "the flames grow";
}

TEST_F(WoodFireTest, CatchingFireRestartsTheLevelsLoseWait) {
    controller();
    ClassWoodFire* w = plank(0);
    steps(30);
    ClassLevelController::TimeWaitLose = 100;
    engine::instantiate("world/fireBlow", {0.5f, 0.6f, 0});
    steps(1);
    ASSERT_TRUE(w->isFireing);
    EXPECT_EQ(ClassLevelController::TimeWaitLose, 0) << "a fire is not a level at rest";
}

TEST_F(WoodFireTest, HeatSetsTheNextPlankAlightIn91StepsTouchingOrListed) {
    struct Case {
        const char* name;
        float gap; // between the planks' ends
        bool listed;
        int steps; // the heat area forms in the step after the fire: one more when touching
    } cases[] = {{"touching end to end", 0.02f, false, 92}, {"far apart but listed", 3, true, 91}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClassWoodFire* a = plank(-10, "a");
        ClassWoodFire* b = plank(-10 + 2 + c.gap, "b");
        if (c.listed) a->arrWoodsTochedDefould.emplace_back(b);
        steps(30);
        a->startDestroyFromFire();
        EXPECT_EQ(stepsUntilBurning(b, 200), c.steps);
        eng.destroy(a->gameObject());
        eng.destroy(b->gameObject());
        steps(1);
    }
}

TEST_F(WoodFireTest, BurntPlankCharsThenCrumblesIntoDarkFragments) {
    ClassWoodFire* w = plank(0);
    Ref<GameObject> o(w->gameObject());
    steps(30);
    w->onFireBlow(nullptr);
    int charredAt = -1;
    for (int i = 1; i <= 400 && o; ++i) {
        steps(1);
        if (o && charredAt < 0 && w->isBlack) charredAt = i;
    }
    // Darkening by 0.01 every 0.03 s takes 2.4 s (longer where frames round the waits up),
    // then 59 steps of charred burning and the flames dying down.
    EXPECT_GE(charredAt, 120);
    EXPECT_LE(charredAt, 170);
    ASSERT_FALSE(o) << "crumbled";
    auto sets = eng.findObjectsOfType<ClassOskolkiMasloAll>();
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_LT(sets[0]->matColor.r, 0.25f) << "charred pieces";
}

TEST_F(WoodFireTest, WithoutDestructionByFireItCharsAndHeatsOnForGood) {
    ClassWoodFire* w = plank(0);
    w->isAllowDestroyFromFire = false;
    steps(30);
    w->startDestroyFromFire();
    steps(600);
    ASSERT_NE(eng.find("plank"), nullptr);
    EXPECT_TRUE(w->isBlack);
    EXPECT_TRUE(w->isFireing);
    EXPECT_TRUE(w->fireCollider->enabled());
}

TEST_F(WoodFireTest, WaterPutsTheFireOutOnceAndAWetPlankNeverCatches) {
    ClassWoodFire* wet = plank(-6, "wet");
    ClassWoodFire* w = plank(0);
    steps(30);
    wet->inWaterEnter();
    wet->onFireBlow(nullptr);
    wet->startDestroyFromFire();
    EXPECT_FALSE(wet->isFireing) << "a plank in water does not catch fire";

    w->startDestroyFromFire();
    steps(20);
    w->inWaterEnter();
    EXPECT_FALSE(w->isFireing);
    EXPECT_FALSE(w->fireCollider->enabled());
    steps(500);
    ASSERT_NE(eng.find("plank"), nullptr) << "put out, it stays whole";
    EXPECT_LT(w->render->color.r, 0.25f) << "and dark";
    EXPECT_FALSE(w->particle->emitting);

    // Out of the water it burns again, and water no longer stops it.
    w->inWaterExit();
    w->startDestroyFromFire();
    EXPECT_TRUE(w->isFireing);
    w->inWaterEnter();
    EXPECT_TRUE(w->isFireing);
}
