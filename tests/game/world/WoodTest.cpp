/*
 * Checks what cracks, breaks or burns a wooden plank. Each test gets its planks from a helper that
 * also runs twenty steps, then hands the component a made-up contact or sets it alight and lets
 * more steps pass. The result is read from the plank's flags and from the crumb component that a
 * break leaves in the engine.
 */
#include <string>

#include "engine/content/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "game/world/ClassOskolkiMasloAll.h"
#include "game/world/ClassWood.h"
#include "tests/game/world/WorldFixture.h"

using engine::GameObject;
using engine::Vec2;

namespace {

struct WoodTest : WorldFixture {
    void SetUp() override {
        engine::resources().setRoot(std::string(TD_SOURCE_DIR) + "/tests/fixtures/world");
    }
    // The base teardown clears static settings such as the current level controller; they outlive
    // the engine and would otherwise leak into the next test.
    void TearDown() override {
        engine::resources().resetRoot();
        WorldFixture::TearDown();
    }
    ClassWood* plank(float crack = 0, float destroy = 0) {
        auto* w = body<ClassWood>("plank");
        w->gameObject()->addComponent<engine::SpriteRenderer>();
        // These fields are set before any frame runs, so the plank's first steps already see them.
        w->baseImpactToCrack = crack;
        w->baseImpactToDestroy = destroy;
        w->timeWaitDestroy = 0;
        w->oskolki.path = "crumbs";
        steps(20);
        return w;
    }
    size_t crumbs() { return eng.findObjectsOfType<ClassOskolkiMasloAll>().size(); }
    // Past the darkening (about 2.4 s of 0.03 s steps).
    void burnDown() { steps(200); }
};

} // namespace

TEST_F(WoodTest, ThresholdsComeFromTheLevelData) {
    // Both thresholds are zero, which turns impact damage off: even a speed of 100 leaves no
    // crack.
    auto* none = plank();
    GameObject* rock = eng.createObject("rock");
    none->onCollisionEnter(contactWith(rock, {100, 0}));
    EXPECT_TRUE(none->isLive);
    EXPECT_FALSE(none->isCrakStart);

    auto* w = plank(5, 20);
    EXPECT_EQ(w->impactToCrack, 5);
    EXPECT_EQ(w->impactToDestroy, 20);
    // The noted impacts equal ten times the squared speed: 1 + 0.25 gives 12.5, between 5 and 20,
    // so the plank only cracks; 2.25 + 0.25 gives 25, which breaks it.
    w->onCollisionEnter(contactWith(rock, {1, 0.5f})); // 12.5
    EXPECT_TRUE(w->isLive);
    EXPECT_TRUE(w->isCrakStart);
    auto* v = plank(5, 20);
    v->onCollisionEnter(contactWith(rock, {1.5f, 0.5f})); // 25
    EXPECT_FALSE(v->isLive);
}

TEST_F(WoodTest, BeesNeverHarmIt) {
    auto* w = plank(1, 2);
    GameObject* bee = eng.createObject("bee");
    bee->setTag("bee");
    // At that scale this hit would be 1000 against a limit of 2, so only the tag can spare the
    // plank.
    w->onCollisionEnter(contactWith(bee, {10, 0}));
    EXPECT_TRUE(w->isLive);
    EXPECT_FALSE(w->isCrakStart);
}

TEST_F(WoodTest, FireCharsItThenItCrumblesGentlyOnce) {
    auto* w = plank();
    w->startDestroyFromFire();
    EXPECT_FALSE(w->isFireing) << "darkening is not burning";
    steps(40);
    EXPECT_LT(w->render->color.r, 1);
    EXPECT_TRUE(w->isLive);
    // The heat asks again every step; the darkening runs on and ends in one break.
    for (int i = 0; i < 100; ++i) {
        w->startDestroyFromFire();
        steps(1);
    }
    engine::Ref<GameObject> o(w->gameObject());
    burnDown();
    EXPECT_FALSE(o) << "crumbled";
    ASSERT_EQ(crumbs(), 1u);
    auto* set = eng.findObjectsOfType<ClassOskolkiMasloAll>()[0];
    EXPECT_EQ(set->rangeImp, Vec2(0.2f, 0.3f)) << "charred, gently";
    EXPECT_EQ(set->rangeRot, Vec2(0.01f, 0.02f));
}

TEST_F(WoodTest, SoundWoodSplinters) {
    auto* w = plank(1, 2);
    w->onCollisionEnter(contactWith(eng.createObject("rock"), {10, 0}));
    // No step runs in between: with timeWaitDestroy at 0 the crumbs exist as soon as the contact
    // call returns.
    ASSERT_EQ(crumbs(), 1u);
    auto* set = eng.findObjectsOfType<ClassOskolkiMasloAll>()[0];
    EXPECT_EQ(set->rangeImp, Vec2(1.6f, 2.1f));
    EXPECT_EQ(set->rangeRot, Vec2(0.2f, 0.5f));
}

TEST_F(WoodTest, APlankFireMayNotDestroyCharsButStaysWhole) {
    auto* w = plank();
    w->isAllowDestroyFromFire = false;
    w->startDestroyFromFire();
    // These 200 steps outlast the darkening, so a plank still whole afterwards was kept by the
    // flag and not by lack of time.
    burnDown();
    EXPECT_TRUE(w->isBlack);
    EXPECT_TRUE(w->isLive);
    EXPECT_EQ(crumbs(), 0u);
}
