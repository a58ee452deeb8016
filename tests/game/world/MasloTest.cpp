/*
 * Checks how a block of butter breaks: at once on touching an object with the chosen tag, or
 * through a blast that fire ticks or another blast start. The blast only marks the butter as
 * breaking; the break itself waits for the OnMiddleAnimation message, which also leaves the flame.
 * Tests build the block with butter(), then call its handlers directly and look up what was
 * spawned by name.
 */
#include <string>

#include "engine/content/Resources.h"
#include "engine/core/Fields.h"
#include "game/world/ClassBlow.h"
#include "game/world/ClassMaslo.h"
#include "game/world/ClassOskolkiMasloAll.h"
#include "tests/game/world/WorldFixture.h"

using engine::GameObject;
using engine::Vec3;

namespace {

struct MasloTest : WorldFixture {
    void SetUp() override {
        engine::resources().setRoot(std::string(TD_SOURCE_DIR) + "/tests/fixtures/world");
    }
    void TearDown() override {
        engine::resources().resetRoot();
        WorldFixture::TearDown();
    }
    ClassMaslo* butter(engine::Vec2 at = {1, 2}) {
        auto* m = body<ClassMaslo>("butter", at);
        m->gameObject()->getComponent<engine::BoxCollider2D>()->size = {1, 0.5f};
        m->timeWaitDestroy = 0;
        m->fire.path = "crumbs"; // stands in for a flame
        m->blow.path = "blast";
        steps(20);
        return m;
    }
};

} // namespace

TEST_F(MasloTest, NoHitBreaksItButItsNamedObjectOrTag) {
    auto* m = butter();
    EXPECT_EQ(m->impactToDestroy, 99999);
    EXPECT_EQ(m->impactToCrack, 99999);
    GameObject* rock = eng.createObject("rock");
    // A speed of 99 stays far below both thresholds of 99999, so it neither cracks nor breaks the
    // block.
    m->onCollisionEnter(contactWith(rock, {99, 0})); // a fall from any height
    EXPECT_TRUE(m->isLive);
    EXPECT_FALSE(m->isCrakStart);

    GameObject* knife = eng.createObject("knife");
    knife->setTag("ship");
    m->destoryFromTagObject = "ship";
    // At 0.1 the contact is too weak to matter, so only the matching tag can explain the break.
    m->onCollisionEnter(contactWith(knife, {0.1f, 0}));
    EXPECT_FALSE(m->isLive);
}

TEST_F(MasloTest, TwoHundredFireTicksSetItOffAndItsBlastPushesNothing) {
    auto* m = butter();
    m->kRadiusBlow = 2;
    for (int i = 0; i < 199; ++i)
        m->onFire(nullptr);
    EXPECT_FALSE(m->isDestroyStart);
    EXPECT_EQ(eng.find("blast"), nullptr);
    m->onFire(nullptr);
    EXPECT_TRUE(m->isDestroyStart);
    GameObject* blast = eng.find("blast");
    ASSERT_NE(blast, nullptr);
    auto* b = blast->getComponent<ClassBlow>();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->kForce, 0) << "destroys what it reaches without pushing it";
    EXPECT_EQ(b->kRadius, 2);
    EXPECT_TRUE(m->isLive) << "whole until the middle of its blast";
}

TEST_F(MasloTest, BreaksAtTheMiddleOfItsBlastAndLeavesAFlameHalfItsHeightAbove) {
    auto* m = butter({1, 2});
    m->onBlow(Vec3(0, 2, 0), 5);
    EXPECT_EQ(m->body->velocity.x, 0) << "blasts do not push butter";
    ASSERT_TRUE(m->isDestroyStart);
    // The flame is expected over this place: the block is 0.5 high, so y is 1 + 0.25 = 1.25.
    m->gameObject()->setPosition({3, 1, 0}); // it slid before its blast's middle
    m->gameObject()->sendMessage("OnMiddleAnimation");
    EXPECT_FALSE(m->isLive);
    GameObject* flame = eng.find("crumbs");
    ASSERT_NE(flame, nullptr);
    EXPECT_EQ(flame->position(), Vec3(3, 1.25f, 0));
    // No step has run since the break, so the object still receives messages, and a repeat must
    // not spawn a second flame.
    m->gameObject()->sendMessage("OnMiddleAnimation");
    EXPECT_EQ(eng.findObjectsOfType<ClassOskolkiMasloAll>().size(), 1u) << "one flame";
}

TEST_F(MasloTest, TheFlameMayStandWhereTheButterStarted) {
    auto* m = butter({1, 2});
    m->isFireStateInStartPos = true;
    m->gameObject()->setPosition({3, 1, 0});
    m->onBlow(Vec3(0, 2, 0), 1);
    m->OnMiddleAnimation();
    GameObject* flame = eng.find("crumbs");
    ASSERT_NE(flame, nullptr);
    // The start (1, 2) plus half the height, 0.25, although the block now stands at (3, 1).
    EXPECT_EQ(flame->position(), Vec3(1, 2.25f, 0));
}
