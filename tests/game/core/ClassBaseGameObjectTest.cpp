/*
 * Checks the shared behaviour of game objects: moving, dying, pausing, fading, leaving the screen
 * and finding their sprite. A probe derived from the base class counts the calls to its hooks,
 * while the tests step the engine frame by frame and compare positions, colours and counters. The
 * usual order is to create the probe, run one frame so that it is set up, start an action and then
 * run more frames. Pause state, the level controller and some probe records are static, so tests
 * have to reset what they change or rely on.
 */
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/ClassBaseGameObject.h"
#include "game/core/ClassLevelController.h"

using engine::Engine;
using engine::GameObject;
using engine::Vec3;

namespace {

// Counts how often the base class calls each hook. The stop, pause and destroy hooks pass the call
// on, because the base class does real work there; the hooks that end a fade only count.
class Probe : public ClassBaseGameObject {
public:
    int stops = 0, pauses = 0, alpha0Ends = 0, alphaInEnds = 0, blackEnds = 0, destroys = 0;
    void moveHasStoped() override {
        ++stops;
        ClassBaseGameObject::moveHasStoped();
    }
    void setPauseResumeGame(bool p) override {
        ++pauses;
        ClassBaseGameObject::setPauseResumeGame(p);
    }
    // Kept outside: a fade that destroys its object ends the probe too.
    static inline std::vector<std::pair<std::string, double>> gAlpha0Ends;
    // Name and time are stored while the object still exists, since a fade may destroy it right
    // afterwards.
    void endActionAlpha0() override {
        ++alpha0Ends;
        gAlpha0Ends.emplace_back(gameObject()->name(), engine().time().time);
    }
    void endActionAlphaFrom0To() override { ++alphaInEnds; }
    void endActionBlack() override { ++blackEnds; }
    // Static because the counter inside the probe is lost with the object; a test sets it to 0
    // before use.
    static inline int gDestroys = 0;
    void destroy() override {
        ++destroys;
        ++gDestroys;
        ClassBaseGameObject::destroy();
    }
    bool destroyWas() const { return isDestroyWas; }
};

// Steps the engine at 60 frames per second, so expected times can be worked out from frame counts.
struct BaseObjectTest : ::testing::Test {
    Engine eng;
    Probe* make(const char* name, GameObject* parent = nullptr) {
        return eng.createObject(name, parent)->addComponent<Probe>();
    }
    void frames(int n) { eng.runFrames(n, 1.0f / 60); }
};

} // namespace

TEST_F(BaseObjectTest, MoveToCurrentPositionStopsAtOnce) {
    Probe* p = make("p");
    frames(1);
    p->gameObject()->setPosition({1, 2, 0});
    // Start and target are equal, so the stop is reported inside this call and not in the next
    // frame, whatever velocity is given.
    p->startMoveTo({1, 2, 0}, 0.12f, {1, 0, 0});
    EXPECT_EQ(p->stops, 1);
    EXPECT_FALSE(p->isMove);
    frames(3);
    EXPECT_EQ(p->stops, 1) << "the frame step has nothing left to do";
}

TEST_F(BaseObjectTest, SlowStartVelocityJumpsToTargetNextFrame) {
    Probe* p = make("p");
    frames(1);
    // A starting velocity of 0.05 is too slow for a smooth move: the object stays put during this
    // call and is set on the target in the next frame.
    p->startMoveTo({4, -1, 0}, 0.12f, {0.05f, 0, 0});
    EXPECT_EQ(p->stops, 0);
    frames(1);
    EXPECT_EQ(p->gameObject()->position(), (Vec3{4, -1, 0}));
    EXPECT_EQ(p->stops, 1);
    EXPECT_FALSE(p->isMove);
}

TEST_F(BaseObjectTest, SmoothMoveApproachesAndEndsExactlyOnTarget) {
    Probe* p = make("p");
    frames(1);
    p->startMoveTo({3, 0, 0}, 0.12f, {1, 0, 0});
    frames(1);
    float x1 = p->gameObject()->position().x;
    EXPECT_GT(x1, 0);
    EXPECT_LT(x1, 3);
    frames(1);
    EXPECT_GT(p->gameObject()->position().x, x1) << "still approaching";
    ASSERT_TRUE(eng.runUntil([&] { return p->stops > 0; }, 120));
    // The comparison is exact, so the last step has to set the target itself and not merely come
    // close to it.
    EXPECT_EQ(p->gameObject()->position(), (Vec3{3, 0, 0}));
    frames(5);
    EXPECT_EQ(p->stops, 1);
}

TEST_F(BaseObjectTest, DeadObjectLeavesInItsNextFrameThroughItsDestroyStep) {
    Probe* p = make("p");
    engine::Ref<GameObject> obj(p->gameObject());
    Probe::gDestroys = 0;
    frames(1);
    // Clearing the flag only marks the object; it is removed in the next frame through the virtual
    // destroy step, which must run exactly once.
    p->isLive = false;
    EXPECT_TRUE(obj);
    frames(1);
    EXPECT_FALSE(obj);
    EXPECT_EQ(Probe::gDestroys, 1);
}

TEST_F(BaseObjectTest, PauseTellsActiveObjectsOnce) {
    Probe* a = make("a");
    Probe* off = make("off");
    off->gameObject()->setActive(false);
    // A component outside the class tree that answers by name is told too.
    auto* plain = eng.createObject("plain")->addComponent<engine::Component>();
    std::vector<bool> byName;
    // The pause state travels as a bool inside std::any; the cast throws if the sender packs
    // another type.
    plain->onMessage("setPauseResumeGame",
                     [&](const std::any& v) { byName.push_back(std::any_cast<bool>(v)); });
    frames(1);
    ClassBaseGameObject::SetPauseResumeGameToAll(false);
    EXPECT_EQ(a->pauses, 0) << "resuming a running game tells nobody";
    ClassBaseGameObject::SetPauseResumeGameToAll(true);
    // The repeated request must change nothing, so the counter below stays at 1.
    ClassBaseGameObject::SetPauseResumeGameToAll(true);
    EXPECT_EQ(eng.time().timeScale, 0);
    EXPECT_EQ(a->pauses, 1);
    EXPECT_TRUE(a->isPause);
    EXPECT_EQ(off->pauses, 0) << "inactive objects are not told";
    EXPECT_EQ(byName, (std::vector<bool>{true}));
    ClassBaseGameObject::SetPauseResumeGameToAll(false);
    EXPECT_EQ(eng.time().timeScale, 1);
    EXPECT_FALSE(a->isPause);
    // One call for the pause and one for the resume.
    EXPECT_EQ(a->pauses, 2);
    EXPECT_EQ(byName, (std::vector<bool>{true, false}));
}

TEST_F(BaseObjectTest, FadeOutRunsInGameTimeAndDescendsThroughBaseChildrenOnly) {
    Probe* parent = make("parent");
    Probe* kid = make("kid", parent->gameObject());
    GameObject* plain = eng.createObject("plain", parent->gameObject());
    Probe* grandchild = make("grandchild", plain);
    engine::Ref<GameObject> parentObj(parent->gameObject());
    Probe::gAlpha0Ends.clear();
    frames(1);
    const double t0 = eng.time().time;
    // The first argument asks for the object to be destroyed after the fade, the second is the
    // amount taken from the alpha at each step.
    parent->startAlphaTo0(true, 0.3f);
    // 1, 0.7, 0.4, 0.1 each shown for 0.03 s; the fifth subtraction ends it.
    frames(6); // 0.1 s
    EXPECT_TRUE(Probe::gAlpha0Ends.empty());
    ClassBaseGameObject::SetPauseResumeGameToAll(true);
    // Half a second of frames passes, far more than the fade needs, but game time does not move.
    frames(30);
    EXPECT_TRUE(Probe::gAlpha0Ends.empty()) << "paused game time halts the fade";
    ClassBaseGameObject::SetPauseResumeGameToAll(false);
    // Together with the first six this makes nine frames, or 0.15 s of game time, which is past
    // the end at 0.12 s.
    frames(3);
    EXPECT_FALSE(parentObj) << "destroyed after its fade";
    // The kid (started first) and the parent end; the grandchild under a plain object never
    // fades and goes with its parent.
    ASSERT_EQ(Probe::gAlpha0Ends.size(), 2u);
    EXPECT_EQ(Probe::gAlpha0Ends[0].first, "kid");
    EXPECT_EQ(Probe::gAlpha0Ends[1].first, "parent");
    // The end is only noticed at a frame boundary, so it may come up to one frame late.
    EXPECT_NEAR(Probe::gAlpha0Ends[1].second - t0, 0.12, 1.0 / 60 + 1e-6);
    (void)kid;
    (void)grandchild;
}

TEST_F(BaseObjectTest, OutOfScreenAgainstTheControllerBounds) {
    auto* lc = eng.createObject("controller")->addComponent<ClassLevelController>();
    ClassLevelController::LevelController = lc;
    // The bounds reach equally far to both sides of the origin, 5 across and 3 up and down. A
    // position exactly on them, such as (-5, -3), still counts as inside.
    lc->outScreenX = 5;
    lc->outScreenY = 3;
    struct Case {
        Vec3 pos;
        bool out;
    } cases[] = {{{4.9f, 2.9f, 0}, false}, {{5.1f, 0, 0}, true},  {{-5.1f, 0, 0}, true},
                 {{0, 3.1f, 0}, true},     {{0, -3.1f, 0}, true}, {{-5, -3, 0}, false}};
    for (const auto& c : cases) {
        Probe* p = make("p");
        p->gameObject()->setPosition(c.pos);
        p->testOutScreen();
        // Leaving the screen only clears the live flag, and no frame runs here, so the probe can
        // still be read.
        EXPECT_EQ(!p->isLive, c.out) << c.pos.x << "," << c.pos.y;
    }
    // The static pointer must not outlive this engine's controller. Clearing it also sets up the
    // last check, where a far position has no effect.
    ClassLevelController::LevelController = nullptr;
    Probe* p = make("p");
    p->gameObject()->setPosition({100, 100, 0});
    p->testOutScreen();
    EXPECT_TRUE(p->isLive) << "no controller, no bounds";
}

TEST_F(BaseObjectTest, RendererLookupAndVisibility) {
    // Own sprite first, then the child "New Sprite", then the child "sprite".
    Probe* own = make("own");
    auto* ownSprite = own->gameObject()->addComponent<engine::SpriteRenderer>();
    eng.createObject("New Sprite", own->gameObject())->addComponent<engine::SpriteRenderer>();
    Probe* both = make("both");
    // This child is created before the other one, so the result shows that the lookup goes by name
    // and not by order of creation.
    GameObject* sp = eng.createObject("sprite", both->gameObject());
    sp->addComponent<engine::SpriteRenderer>();
    auto* newSprite =
        eng.createObject("New Sprite", both->gameObject())->addComponent<engine::SpriteRenderer>();
    Probe* hidden = make("hidden");
    hidden->isVisible = false;
    auto* hiddenSprite = hidden->gameObject()->addComponent<engine::SpriteRenderer>();
    Probe* off = make("off"); // switched off already: stays off whatever isVisible says
    auto* offSprite = off->gameObject()->addComponent<engine::SpriteRenderer>();
    offSprite->setEnabled(false);
    Probe* none = make("none");
    // The sprites were added after their probes and are still found, so the lookup must not happen
    // as early as the creation of the component.
    frames(1);
    EXPECT_EQ(own->render.get(), ownSprite);
    EXPECT_EQ(both->render.get(), newSprite);
    EXPECT_EQ(none->render.get(), nullptr);
    EXPECT_FALSE(hiddenSprite->enabled());
    EXPECT_FALSE(offSprite->enabled());
    EXPECT_TRUE(ownSprite->enabled());
}

TEST_F(BaseObjectTest, FadeOutShowsEachAlphaFor30ms) {
    Probe* p = make("p");
    auto* sprite = p->gameObject()->addComponent<engine::SpriteRenderer>();
    // The starting alpha of 0.2 must not matter: the fade sets it to 1 at once.
    sprite->color = {0.5f, 0.6f, 0.7f, 0.2f};
    frames(1);
    p->startAlphaTo0(false, 0.3f);
    // Sample the alpha at every frame; record each new value with its first time.
    std::vector<std::pair<float, double>> seen{{sprite->color.a, eng.time().time}};
    // The time limit ends the loop if the fade never reports its end.
    while (p->alpha0Ends == 0 && eng.time().time < 1) {
        frames(1);
        if (sprite->color.a != seen.back().first)
            seen.emplace_back(sprite->color.a, eng.time().time);
    }
    // Taking 0.3 from 0.1 would fall below 0, so the fade ends there without showing a fifth
    // value.
    ASSERT_EQ(seen.size(), 4u);
    const float want[] = {1, 0.7f, 0.4f, 0.1f};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(seen[i].first, want[i], 1e-5f);
    // Changes show only at frame boundaries, so a gap can differ from 0.03 s by up to one frame.
    for (size_t i = 1; i < 4; ++i)
        EXPECT_NEAR(seen[i].second - seen[i - 1].second, 0.03, 1.0 / 60 + 1e-6);
    EXPECT_EQ(sprite->color.r, 0.5f) << "only the alpha changes";
    EXPECT_NEAR(sprite->color.a, 0.1f, 1e-5f) << "the last value shown stays";
}

TEST_F(BaseObjectTest, FadeInAndDarkeningSeries) {
    Probe* p = make("p");
    auto* sprite = p->gameObject()->addComponent<engine::SpriteRenderer>();
    sprite->color = {1, 1, 1, 0.5f};
    frames(1);
    p->startAlphaFrom0To(0.9f, 0.25f); // 0, 0.25, 0.5, 0.75; 1.0 is above 0.9
    p->startToBlack(0.2f, 0.3f);       // 1, 0.7, 0.4; then exactly 0.2
    // Both series run on the same sprite at once, one on the alpha and one on the colour, and
    // neither may disturb the other.
    ASSERT_TRUE(eng.runUntil([&] { return p->alphaInEnds > 0 && p->blackEnds > 0; }, 60));
    // The fade-in stops at the last step below its limit and is not raised to 0.9, while the
    // darkening lands exactly on 0.2.
    EXPECT_NEAR(sprite->color.a, 0.75f, 1e-5f);
    EXPECT_FLOAT_EQ(sprite->color.r, 0.2f);
    EXPECT_FLOAT_EQ(sprite->color.b, 0.2f);
}
