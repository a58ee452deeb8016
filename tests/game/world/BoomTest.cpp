/*
 * Follows a boom from its hidden, prepared state to its end. Its pieces are made in advance,
 * startBoom sets it off at a point, and its circle pushes what enters during two steps before it
 * is removed. The end comes through the notification center, where the first finished piece takes
 * the whole boom with it.
 */
#include <string>

#include "engine/content/Resources.h"
#include "game/core/NotificationCenter.h"
#include "game/disasters/ClassBoom.h"
#include "game/world/ClassStone.h"
#include "tests/game/world/WorldFixture.h"

using engine::GameObject;
using engine::Ref;
using engine::Vec3;

namespace {

struct BoomTest : WorldFixture {
    void SetUp() override {
        // The center is a singleton shared by the tests, so callbacks are cleared on both sides of
        // each one; a leftover could otherwise call into an object that is gone.
        NotificationCenter::getI().clearCallbacks();
        engine::resources().setRoot(std::string(TD_SOURCE_DIR) + "/tests/fixtures/world");
    }
    void TearDown() override {
        NotificationCenter::getI().clearCallbacks();
        engine::resources().resetRoot();
        WorldFixture::TearDown();
    }
    ClassBoom* boom() {
        auto* b = eng.createObject("boom")->addComponent<ClassBoom>();
        b->prefabPartGo.path = "crumbs"; // stands in for a flying piece
        // One step lets the component start before its pieces are requested.
        steps(1);
        b->createParts(5, 1);
        return b;
    }
};

} // namespace

TEST_F(BoomTest, WaitsHiddenWithItsPiecesMadeInAdvance) {
    ClassBoom* b = boom();
    EXPECT_FALSE(b->gameObject()->activeSelf());
    EXPECT_EQ(b->gameObject()->children().size(), 5u);
    for (GameObject* p : b->gameObject()->children()) {
        EXPECT_GE(p->localScale().x, 0.1f);
        EXPECT_LE(p->localScale().x, 0.8f);
    }
    ASSERT_TRUE(b->cC);
}

TEST_F(BoomTest, HitsWhatEntersInItsFirstTwoStepsOnceAndNotItsParent) {
    ClassBoom* b = boom();
    auto* near = body<ClassStone>("near", {5.5f, 0});
    auto* parent = body<ClassStone>("ball", {4.2f, 0});
    steps(1);
    // The near stone is 0.5 from the centre, so its push is 2.5. The parent, 0.8 away, is nearer
    // than the circle's edge but exempt.
    b->startBoom(parent->gameObject(), 1, Vec3(5, 0, 0));
    EXPECT_TRUE(b->isBoomWas);
    steps(6);
    EXPECT_NEAR(near->body->velocity.x, 0.5f * 5, 1e-3f) << "one push, when it entered";
    EXPECT_EQ(parent->body->velocity.x, 0);
    EXPECT_FALSE(b->cC) << "its circle is gone after two steps";

    auto* late = body<ClassStone>("late", {5, 1.2f});
    steps(5);
    EXPECT_EQ(late->body->velocity, engine::Vec2()) << "too late";
}

TEST_F(BoomTest, TheFirstPieceToFinishEndsTheWholeBoom) {
    ClassBoom* b = boom();
    // The boom removes itself, so only the Ref may be asked about it afterwards.
    Ref<GameObject> o(b->gameObject());
    // A piece finishing before the boom went off ends nothing.
    NotificationCenter::getI().postNotification(ClassPartGo::PartGo_FINISH, nullptr);
    steps(1);
    ASSERT_TRUE(o);
    b->startBoom(nullptr, 1, Vec3());
    GameObject* piece = b->gameObject()->children()[0];
    // The template used for the pieces is not a flying piece, so the component that reports the
    // finish is added here.
    auto* go = piece->addComponent<ClassPartGo>();
    go->stopAnimate();
    steps(1);
    EXPECT_FALSE(o);
    // Gone, it hears no more.
    NotificationCenter::getI().postNotification(ClassPartGo::PartGo_FINISH, nullptr);
}
