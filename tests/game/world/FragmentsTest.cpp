/*
 * Checks how fragments of broken objects turn, fly apart, fade and vanish, and how the level
 * controller's factors change that. Fragments are bodies parented to a set object, and the set
 * matters because one faded fragment takes all of it away. Turning direction and push direction
 * come from static counters that move on with each new fragment, so the expected values depend on
 * creation order. Start values are worked out in the first step, which is why tests prepare fields
 * before it and read results after it.
 */
#include <cmath>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/render/SpriteRenderer.h"
#include "game/world/ClassOskolkiMasloAll.h"
#include "game/world/ClassOskolok.h"
#include "tests/game/world/WorldFixture.h"

using engine::GameObject;
using engine::Ref;
using engine::Vec2;

namespace {

struct FragmentsTest : WorldFixture {
    void SetUp() override {
        // Both counters are static and keep their values between tests. From these values the
        // first fragment turns by +1 and the first self-pushing one goes left.
        ClassOskolok::GeneralCoursRotate = 1;
        ClassOskolok::U = 0;
    }
    // A fragment of type T as a child of `set`.
    template <class T> T* fragment(GameObject* set, Vec2 at = {}) {
        // The body is placed first and parented afterwards; the tests keep their sets at the
        // origin.
        T* f = body<T>("fragment", at);
        f->gameObject()->setParent(set);
        return f;
    }
};

} // namespace

TEST_F(FragmentsTest, FragmentsTurnAlternatelyAtTheirOwnRandomSpeed) {
    GameObject* set = eng.createObject("set");
    std::vector<ClassOskolok*> fs;
    // Two metres between neighbours keep the fragments from touching, so no contact disturbs the
    // values read below.
    for (int i = 0; i < 4; ++i)
        fs.push_back(fragment<ClassOskolok>(set, {i * 2.0f, 0}));
    steps(1);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(fs[i]->coursRotate, i % 2 == 0 ? 1 : -1);
        EXPECT_GE(fs[i]->speedRotate, 4);
        EXPECT_LE(fs[i]->speedRotate, 14);
        EXPECT_EQ(fs[i]->speedRotate, std::floor(fs[i]->speedRotate)) << "a whole number";
        EXPECT_FLOAT_EQ(fs[i]->body->angularDrag, 1);
        EXPECT_TRUE(fs[i]->isConnected) << "without a controller fragments stay connected";
    }
    // Four fragments flip the sign four times, 1, -1, 1, -1, which brings it back to 1.
    EXPECT_EQ(ClassOskolok::GeneralCoursRotate, 1);
}

TEST_F(FragmentsTest, SelfPushingFragmentsGoLeftUpRightInTurn) {
    GameObject* set = eng.createObject("set");
    std::vector<ClassOskolokStekl*> shards;
    for (int i = 0; i < 4; ++i)
        shards.push_back(fragment<ClassOskolokStekl>(set, {i * 2.0f, 0}));
    auto* shell = fragment<ClassEggOsk>(set, {10, 0});
    steps(1);
    // The cycle has three directions, so the fourth shard goes left again like the first.
    const Vec2 dirs[] = {{-1, 0}, {0, 1}, {1, 0}, {-1, 0}};
    for (int i = 0; i < 4; ++i) {
        const Vec2 v = shards[i]->body->velocity;
        const float along = Vec2::dot(v, dirs[i]);
        // One step of 0.02 s has passed since the impulse 3.5..6 (mass 1).
        EXPECT_GE(along, 3.5f - 1e-3f) << "shard " << i;
        EXPECT_LE(along, 6.0f + 1e-3f) << "shard " << i;
        // Subtracting the part of the velocity along the expected direction leaves the sideways
        // part, which must be almost nothing.
        EXPECT_NEAR((v - dirs[i] * along).length(), 0, 1e-3f) << "shard " << i;
    }
    const float up = shell->body->velocity.y; // fifth in turn: up, 3..5
    EXPECT_GE(up, 3 - 1e-3f);
    EXPECT_LE(up, 5 + 1e-3f);
    // The egg shell shares the counter with the glass shards: five pushes in a cycle of three
    // leave it at 2.
    EXPECT_EQ(ClassOskolok::U, 2);
}

TEST_F(FragmentsTest, AFadedFragmentTakesItsWholeSetAfterItsLifeAndFade) {
    GameObject* set = eng.createObject("set");
    auto* a = fragment<ClassOskolok>(set);
    auto* picture = a->gameObject()->addComponent<engine::SpriteRenderer>();
    Ref<ClassOskolok> b = fragment<ClassOskolok>(set, {3, 0});
    a->timeLive = 3;
    a->fadeOut = 0.25f; // shows 1, 0.75, 0.5, 0.25, 0, then -0.25 is still >= -fadeOut
    // The fade writes the alpha itself and does not scale it, so this 0.4 is replaced by 1 when
    // the fade starts.
    picture->color.a = 0.4f;
    Ref<GameObject> setRef = set;
    steps(3); // the fade starts in the third frame, showing 1 until the next physics step
    EXPECT_TRUE(a->isLive);
    std::vector<float> shown{picture->color.a};
    for (int i = 0; i < 5; ++i) {
        steps(1);
        shown.push_back(picture->color.a);
    }
    // The list holds the starting 1 and five steps. The last value would be -0.25 and is shown as
    // 0, hence the two zeros at the end.
    EXPECT_EQ(shown, (std::vector<float>{1, 0.75f, 0.5f, 0.25f, 0, 0}));
    ASSERT_TRUE(setRef) << "the five other alphas, one physics step each";
    steps(1);
    EXPECT_FALSE(setRef) << "the placed set goes with all its fragments";
    // This fragment kept its default life and was not fading; it goes because its parent set is
    // destroyed.
    EXPECT_FALSE(b);
}

TEST_F(FragmentsTest, ALooseFragmentSpinsEachFrameUnlessPaused) {
    GameObject* set = eng.createObject("set");
    auto* f = fragment<ClassOskolok>(set);
    steps(1);
    // Cleared after the first step, since that is when a fragment gets its connected state, as the
    // controller test below shows.
    f->isConnected = false;
    const float r0 = f->gameObject()->rotation();
    steps(2);
    // The spin is added once a frame, so two steps turn it by twice the speed, with the sign of
    // coursRotate.
    EXPECT_NEAR(f->gameObject()->rotation() - r0, 2 * f->speedRotate * f->coursRotate, 1e-3f);
    f->setPauseResumeGame(true);
    const float r1 = f->gameObject()->rotation();
    steps(2);
    EXPECT_NEAR(f->gameObject()->rotation(), r1, 1e-3f);
}

TEST_F(FragmentsTest, FragmentSetBurstsItsChildrenAlongTheFanAndGoesWhenEmpty) {
    GameObject* root = eng.createObject("set");
    auto* all = root->addComponent<ClassOskolkiMasloAll>();
    std::vector<Ref<ClassOskolokMaslo>> kids;
    for (int i = 0; i < 3; ++i) {
        kids.emplace_back(fragment<ClassOskolokMaslo>(root, {i * 2.0f, 0}));
        kids.back()->gameObject()->addComponent<engine::SpriteRenderer>();
    }
    // The last argument is the velocity the fragments inherit; it returns in the expected value
    // below, together with the fan direction times 0.8.
    all->setData({1, 1}, {0.1f, 0.3f}, engine::Color(1, 0, 0, 1), {0.5f, 0});
    steps(1);
    EXPECT_TRUE(all->isStartImpuls);
    const auto dirs = ClassOskolkiMasloAll::directions(3);
    for (int i = 0; i < 3; ++i) {
        // velocity + direction * impulse factor 1 * 0.8 (mass cancels), one step later
        const Vec2 want = Vec2(0.5f, 0) + dirs[i] * 0.8f;
        EXPECT_NEAR(kids[i]->body->velocity.x, want.x, 1e-3f) << "child " << i;
        // The vertical speed is allowed 0.2 more deviation than the horizontal one.
        EXPECT_NEAR(kids[i]->body->velocity.y, want.y, 0.2f + 1e-3f) << "child " << i;
        EXPECT_FLOAT_EQ(kids[i]->body->angularDrag, 1.2f);
        EXPECT_EQ(kids[i]->render->color, engine::Color(1, 0, 0, 1))
            << "the broken object's colour";
    }
    for (auto& k : kids)
        eng.destroy(k->gameObject());
    Ref<GameObject> rootRef = root;
    // Nothing destroys the set here; it has to notice by itself that its children are gone.
    steps(2);
    EXPECT_FALSE(rootRef) << "the set removes itself once its last fragment has gone";
}

TEST_F(FragmentsTest, ControllerFactorsScaleLifeAndFadeAndDecideTheCollider) {
    auto& reg = engine::ComponentRegistry::global();
    struct Row {
        int timeLive;
        float kTime, kFade;
        bool connected;
        int life;
        float fade;
    };
    // Life is timeLive x kTime rounded to a whole number: 70 x 1.5 = 105, while 70 x 0.25 = 17.5
    // gives the even 18. Fade is the default 0.03 x kFade, so 2 gives 0.06 and 0.5 gives 0.015.
    const Row rows[] = {
        {70, 1.5f, 2, true, 105, 0.06f},
        {5, 0.5f, 1, true, 2, 0.03f},  // 2.5: halves round to even
        {7, 0.5f, 1, false, 4, 0.03f}, // 3.5
        {70, 0.25f, 0.5f, false, 18, 0.015f},
    };
    ClassLevelController* lc = controller();
    for (const Row& r : rows) {
        // The private-looking route through the registry sets the controller's fields by name. The
        // asserts end the test if a write fails, so a row is not judged with the factors of the
        // row before.
        ASSERT_EQ(reg.setField(*lc, "k_timeLiveOskolok", engine::FieldValue(r.kTime)), "");
        ASSERT_EQ(reg.setField(*lc, "k_FadeOutOskolok", engine::FieldValue(r.kFade)), "");
        ASSERT_EQ(reg.setField(*lc, "isOskolokConnected", engine::FieldValue(r.connected)), "");
        GameObject* set = eng.createObject("set");
        auto* shard = fragment<ClassOskolokStekl>(set);
        shard->timeLive = r.timeLive;
        steps(1);
        // The step that scales the life also counts its first frame, so 105 reads as 104 here.
        EXPECT_EQ(shard->timeLive, r.life - 1)
            << r.timeLive << " x " << r.kTime << ", one frame on";
        EXPECT_FLOAT_EQ(shard->fadeOut, r.fade);
        EXPECT_EQ(shard->isConnected, r.connected);
        // The collider is enabled exactly when the fragment stays connected.
        EXPECT_EQ(shard->gameObject()->getComponent<engine::BoxCollider2D>()->enabled(),
                  r.connected);
        eng.destroy(set);
        steps(1);
    }
}
