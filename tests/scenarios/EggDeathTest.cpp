// Eggs dying in a real level: a stone dropped on an egg, an egg burnt to its skeleton, an egg
// pushed off the screen, and the press that reaches the nearer of two eggs.

#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/scenarios/LevelRig.h"

using engine::GameObject;
using engine::Ref;
using scenario::LevelRig;

namespace {

// Counts the deaths the bus carries.
class DeathCount : public engine::Component {
public:
    int count = 0;
    // Registration is a separate call, so only deaths announced after it are counted.
    void listen() {
        NotificationCenter::getI().addCallback(Egg::EGG_DIE, {this, &DeathCount::dead});
    }
    void dead(NotificationCenter::Arg) { ++count; }
};

// The real content with the egg fixture levels added to its scenes.
struct EggLevel : LevelRig {
    // Null until play() has loaded a scene.
    DeathCount* deaths = nullptr;

    // The fixture scenes must be in place before play() asks for one by name.
    EggLevel() { useFixtureScenes("eggs"); }

    // Loads the named fixture scene as the given level number; that number picks the progress
    // keys, so 9 leads to "PassedLevel9". The counter joins after the first frame and misses
    // anything announced earlier. The returned controller may be null, which the caller has to
    // check.
    ClassLevelController* play(const char* scene, int level) {
        loadNow(level, scene);
        frames(1);
        deaths = eng.createObject("deaths")->addComponent<DeathCount>();
        deaths->listen();
        return ClassLevelController::LevelController.get();
    }
    // A count that was never stored reads as 0.
    int broken() { return key(Egg::COUNT_BROKEN_EGGS, 0); }
};

} // namespace

TEST_F(EggLevel, FallingStoneBreaksTheEggAndTheLevelIsWon) {
    ClassLevelController* lc = play("EggStoneDrop", 9);
    ASSERT_NE(lc, nullptr);
    frames(60);
    // The Ref turns false when the egg is destroyed, which is what the wait below looks for. The
    // member function needs this-> because the new variable already hides its name here.
    Ref<Egg> egg = this->egg("EggUnder");
    ASSERT_TRUE(egg);
    ASSERT_FALSE(egg->isCrakStart) << "standing on the ground hurts no one";
    eng.destroy(eng.find("Support")); // the stone is let go

    ASSERT_TRUE(until([&] { return !egg; }, 120)) << "the stone broke the egg";
    const double died = eng.time().time;
    EXPECT_EQ(deaths->count, 1);
    EXPECT_TRUE(lc->isLiveEggsNo) << "\"EGG_DIE\" reached the controller";
    EXPECT_EQ(broken(), 1);
    EXPECT_NE(eng.find("eggSliz"), nullptr) << "slime where it broke";
    EXPECT_NE(eng.find("oskolkiEgg"), nullptr) << "and its shell";
    ASSERT_TRUE(until([&] { return key("PassedLevel9") == 1; }, 60));
    // The win is due 0.1 s after the death. It is polled once per frame, so the tolerance is one
    // frame of 1/60 s: about 0.083 to 0.117 s passes.
    EXPECT_NEAR(eng.time().time - died, 0.1, 1.0 / 60 + 1e-6);
    EXPECT_EQ(key("NoSkipLevel9"), 1);
    ASSERT_TRUE(until([&] { return eng.find("eggSliz") == nullptr; }, 400))
        << "the splash goes at the end of its animation";
}

TEST_F(EggLevel, BurntEggFadesToABlackSkeletonThatStays) {
    play("EggStoneDrop", 9);
    frames(60);
    Ref<Egg> egg = this->egg("EggUnder");
    // Must be cleared before the fire reaches the egg: it keeps the burnt egg in the scene as a
    // skeleton.
    egg->isAllowDestroyFromFire = false;
    egg->onFireBlow(nullptr);
    GameObject* skelet = egg->tSkelet.get();
    ASSERT_NE(skelet, nullptr);
    auto* pic = skelet->getComponent<engine::SpriteRenderer>();
    // No frame has run since the fire call, so the skeleton is shown at once and doesn't wait for
    // the other parts to fade.
    EXPECT_TRUE(pic->enabled());
    EXPECT_EQ(pic->color, engine::Color(0, 0, 0, 1));
    auto* face = eng.find("EggUnder")->find("eggGlaza")->getComponent<engine::SpriteRenderer>();
    const double lit = eng.time().time;
    // Death is announced at the end of the fade, so the time since lighting measures the fade
    // itself.
    ASSERT_TRUE(until([&] { return deaths->count == 1; }, 120));
    EXPECT_GE(eng.time().time - lit, 1.0) << "about a second of fading";
    EXPECT_EQ(face->color.a, 0) << "the parts have faded";
    ASSERT_TRUE(egg) << "the skeleton stays";
    EXPECT_TRUE(egg->isDied);
    EXPECT_FALSE(egg->massCircle) << "its weight went with the flesh";
    EXPECT_EQ(egg->body->type(), engine::BodyType::Dynamic);
    EXPECT_TRUE(until([&] { return key("PassedLevel9") == 1; }, 30));
    // Two more seconds, so that a second report from the skeleton that stays behind would show in
    // the counts.
    frames(120);
    EXPECT_EQ(deaths->count, 1);
    EXPECT_EQ(broken(), 1);
}

TEST_F(EggLevel, EggPushedOffTheScreenIsReportedOnce) {
    play("EggOffScreen", 4);
    frames(60);
    Ref<Egg> pushed = egg("EggPushed");
    // Setting the velocity directly sends the egg out with no collision that could break it first.
    pushed->body->velocity = {25, 4};
    ASSERT_TRUE(until([&] { return !pushed; }, 120));
    // Leaves time for a repeated report before the count is checked.
    frames(30);
    EXPECT_EQ(deaths->count, 1);
    EXPECT_EQ(broken(), 1);
    EXPECT_EQ(eng.find("oskolkiEgg"), nullptr) << "no fragments for an egg that left";
    // -1 means the key was never written: the level isn't passed while an egg remains.
    EXPECT_EQ(key("PassedLevel4"), -1) << "one egg is left";
    EXPECT_EQ(Egg::ArrEggsObjClass.size(), 1u);
}

TEST_F(EggLevel, OfTwoEggsWithinReachTheNearerTakesThePress) {
    play("EggOffScreen", 4);
    frames(60);
    Egg* a = egg("EggStays");
    Egg* b = egg("EggPushed");
    // B stands 0.6 to the right of A; the press lands 0.35 right of A, 0.25 left of B.
    b->gameObject()->setPosition(a->gameObject()->position() + engine::Vec3(0.6f, 0, 0));
    b->body->velocity = {};
    // One frame lets the new position take effect before the press is aimed.
    frames(1);
    std::vector<std::string> log;
    // Both handlers write to one list, so it keeps the order of events as well as the names. They
    // rely on the notification carrying the egg's GameObject.
    struct Log : engine::Component {
        std::vector<std::string>* out = nullptr;
        void down(NotificationCenter::Arg o) {
            out->push_back("down " + static_cast<GameObject*>(o)->name());
        }
        void up(NotificationCenter::Arg o) {
            out->push_back("up " + static_cast<GameObject*>(o)->name());
        }
    };
    auto* l = eng.createObject("log")->addComponent<Log>();
    l->out = &log;
    NotificationCenter::getI().addCallback(Egg::EGG_MOUSE_DOWN, {l, &Log::down});
    NotificationCenter::getI().addCallback(Egg::EGG_MOUSE_UP, {l, &Log::up});
    const engine::Vec3 at = a->gameObject()->position() + engine::Vec3(0.35f, 0, 0);
    // Scripted input takes screen coordinates, so the world point goes through the camera.
    const engine::Vec3 s = engine::Camera::main()->worldToScreenPoint(at);
    const uint64_t f = eng.time().frameCount;
    // Input is scheduled by frame number: the press falls on the next frame and the release four
    // later, both within the eight frames run below.
    input->press(f + 1, {s.x, s.y});
    input->release(f + 5, {s.x, s.y});
    frames(8);
    // Comparing the whole list also proves that the farther egg got no event and that nothing was
    // sent twice.
    EXPECT_EQ(log, (std::vector<std::string>{"down EggPushed", "up EggPushed"}));
    EXPECT_FALSE(a->isMousePress);
    EXPECT_FALSE(b->isMousePress) << "cleared on the release";
}
