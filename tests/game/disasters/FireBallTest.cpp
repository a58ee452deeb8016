// Ball lightning over a wall (tests/fixtures/levels/BallOverTheWall): the ball half a second after
// the selection, the pull towards the held pointer (only after a release and five held steps), the
// trail, sparks on grazing the ground, the explosion on any other touch or water, and the icon's
// start and end.
#include "tests/scenarios/FireRig.h"

#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/disasters/ClassBoom.h"
#include "game/disasters/ClassFireBall.h"
#include "game/disasters/ClassGround.h"
#include "game/disasters/ClassIconBallDisaster.h"
#include "game/disasters/ClassTutorialFingers.h"
#include "game/world/ClassFire.h"

using engine::GameObject;
using engine::Vec3;

namespace {

// The cases run in level 21, where the icon in slot 0 has to be the ball's. The fixture taps that
// icon to get a ball, then a test either steers it through simulated pointer input or calls the
// ball's own methods to isolate one reaction. A Count object on the notification bus tallies the
// icon's start and end events, so a test can tell a ball that was merely placed from one that was
// pulled. Frames have to run between an input and its check, because input is queued for a coming
// frame.
constexpr int kLevelBall = 21;
constexpr int kBallFrames = 35; // past the half second the ball waits for

// Tallies bus events instead of keeping a flag, so a test can tell one end report from two.
class Count : public engine::Component {
public:
    Count* count = nullptr;
    int started = 0, over = 0;
    void onStart(NotificationCenter::Arg) { ++started; }
    void onOver(NotificationCenter::Arg) { ++over; }
};

struct FireBall : scenario::FireRig {
    ClassIconBallDisaster* icon = nullptr;
    engine::Ref<GameObject> iconObj;
    Count* count = nullptr;

    void SetUp() override {
        loadMap(kLevelBall, "BallOverTheWall");
        frames(60);
        iconObj = iconAt(0);
        ASSERT_TRUE(iconObj);
        icon = iconObj->getComponent<ClassIconBallDisaster>();
        ASSERT_TRUE(icon);
        count = eng.createObject("count")->addComponent<Count>();
        auto& bus = NotificationCenter::getI();
        bus.addCallback(ClassBaseIconDisaster::DISASTER_START, {count, &Count::onStart});
        bus.addCallback(ClassBaseIconDisaster::DISASTER_OVER, {count, &Count::onOver});
    }
    ClassFireBall* select() {
        tapWorld(iconObj->position());
        frames(kBallFrames);
        return icon->curBall.get();
    }
    void hold(Vec3 world, int n) {
        input->press(frame() + 1, screenOf(world));
        frames(n);
    }
    void release() {
        input->release(frame() + 1, {0, 0});
        frames(2);
    }
    size_t dots() { return eng.findObjectsOfType<ClassTraceFireBall>().size(); }
};

} // namespace

TEST_F(FireBall, UnselectedWithinHalfASecondPlacesNoBall) {
    tapWorld(iconObj->position());
    frames(10);
    tapWorld(iconObj->position());
    // With the 10 frames before the second tap this makes at least 50, more than the 35 that
    // select() needs to see a ball, so a wait that survived the unselecting would show up here.
    frames(40);
    EXPECT_FALSE(icon->curBall);
    EXPECT_TRUE(eng.findObjectsOfType<ClassFireBall>().empty());
    // Each selection held for half a second places a new ball; unselecting withdraws the old.
    engine::Ref<ClassFireBall> first = select();
    ASSERT_TRUE(first);
    frames(90); // grown in
    EXPECT_FLOAT_EQ(first->gameObject()->localScale().x, 1);
    tapWorld(iconObj->position());
    frames(6);
    ASSERT_TRUE(first) << "withdrawn, not gone at once";
    EXPECT_TRUE(first->isStartCancel);
    ASSERT_TRUE(until([&] { return !first; }, 120)) << "the withdrawn ball shrinks away";
    // This is the fifth tap: select, unselect, select, unselect, and now select again.
    EXPECT_TRUE(select()) << "a new ball";
    // Placing and withdrawing balls does not start the icon; only a pull does.
    EXPECT_EQ(count->started, 0);
}

TEST_F(FireBall, APullNeedsAReleaseAndFiveHeldStepsAndStartsTheIcon) {
    ClassFireBall* ball = select();
    ASSERT_TRUE(ball);
    const Vec3 b0 = ball->gameObject()->position();
    // orthographicSize is half the visible height, so the ball hangs three quarters of the way
    // from the middle of the view to its top edge.
    EXPECT_NEAR(b0.y, 0.75f * engine::Camera::main()->orthographicSize, 0.05f);
    // The pointer still counts as pressed on the icon: no pull until it is released.
    ball->isMouseUpWas = false;
    input->press(frame() + 1, screenOf({3, 0, 0}));
    frames(20);
    EXPECT_FALSE(ball->isFirstStartGo) << "the press that belongs to the icon never pulls";
    release();
    // Four held steps do nothing; the fifth pulls.
    input->press(frame() + 1, screenOf({3, 0, 0}));
    frames(1);
    // Stepping one physics step at a time stops the count exactly at 4; a longer run could pass
    // the fifth step, and the moment just before the pull could not be checked.
    while (ball->pauseBeforGo < 4)
        eng.runFrames(1, 0.02f); // one physics step
    EXPECT_FALSE(ball->isFirstStartGo);
    EXPECT_EQ(count->started, 0);
    eng.runFrames(1, 0.02f); // one physics step
    EXPECT_TRUE(ball->isFirstStartGo);
    // The step that first pulls already counts, so the fifth held step leaves 1 here.
    EXPECT_EQ(ball->timeInGo, 1);
    frames(2);
    EXPECT_EQ(count->started, 1) << "the icon starts at the first pull";
    EXPECT_TRUE(icon->isStarted);
    frames(10);
    const Vec3 b1 = ball->gameObject()->position();
    EXPECT_GT(b1.x, b0.x + 0.05f) << "towards the pointer";
    EXPECT_LT(b1.y, b0.y);
}

TEST_F(FireBall, TheSteeringFingerShowsOnTheThirtiethPulledStepAndLeavesAtThePress) {
    eng.createObject("fingerBall")->addComponent<ClassFingerStart2>();
    ClassFireBall* ball = select();
    ASSERT_TRUE(ball);
    auto shown = [] {
        auto* f = ClassFingerStart2::FingerStart2.get();
        return f && f->gameObject()->activeSelf();
    };
    ASSERT_TRUE(ClassFingerStart2::FingerStart2);
    EXPECT_FALSE(shown()) << "selecting the ball icon does not show it";
    // Pull sideways at the ball's height, one physics step a frame.
    const Vec3 b = ball->gameObject()->position();
    input->press(frame() + 1, screenOf({b.x + 3, b.y, 0}));
    eng.runFrames(1, 0.02f);
    while (ball->timeInGo < ClassFireBall::kHintStep - 1 && frame() < 400)
        eng.runFrames(1, 0.02f);
    ASSERT_EQ(ball->timeInGo, ClassFireBall::kHintStep - 1);
    EXPECT_FALSE(shown());
    eng.runFrames(1, 0.02f);
    EXPECT_TRUE(shown()) << "the 30th pulled step";
    frames(5);
    EXPECT_TRUE(shown()) << "the held press that pulls is not a new press";
    release();
    input->press(frame() + 1, screenOf({b.x + 3, b.y, 0}));
    frames(2);
    EXPECT_FALSE(ClassFingerStart2::FingerStart2) << "the next press anywhere removes it";
}

TEST_F(FireBall, TheImpulseGrowsWithTheDistanceToThePointer) {
    ClassFireBall* ball = select();
    ASSERT_TRUE(ball);
    engine::Rigidbody2D* rb = ball->body.get();
    ASSERT_TRUE(rb);
    const Vec3 b = ball->gameObject()->position();
    // Measures a single impulse. The frame lets the game see the new pointer position but may also
    // move the ball, so the ball is put back and stopped again before moveBall() is called
    // directly. The speed read is then that one kick from exactly dist away: forceMove for 1 unit,
    // twice that for 2.
    auto kick = [&](float dist) {
        rb->velocity = {0, 0};
        input->moveTo(frame() + 1, screenOf({b.x + dist, b.y, 0}));
        frames(1);
        ball->gameObject()->setPosition(b);
        rb->velocity = {0, 0};
        ball->moveBall();
        return rb->velocity.x;
    };
    const float one = kick(1), two = kick(2);
    EXPECT_GT(one, 0);
    EXPECT_NEAR(two, 2 * one, 0.05f * one);
    EXPECT_NEAR(one, ball->forceMove, 0.02f) << "distance x mass x forceMove, over the mass";
}

TEST_F(FireBall, GrazingTheGroundSparksAndTouchingAnEggExplodes) {
    ClassFireBall* ball = select();
    ASSERT_TRUE(ball);
    engine::Collision ground;
    ground.gameObject = eng.find("groundBlock");
    ASSERT_TRUE(ground.gameObject);
    ground.contacts.push_back({{1, -2.5f}, {0, 1}, 0});
    ball->isMouseUpWas = true;
    ball->detectDamage(ground);
    EXPECT_TRUE(ball->isIskry);
    EXPECT_FALSE(ball->isBoomStart);
    // Grazing only raises isIskry; the spark comes with the next physics step, which also lowers
    // the flag. The count is compared with this one, not with a fixed number, as other sparks may
    // exist.
    const size_t sparks = eng.findObjectsOfType<ClassIskra>().size();
    eng.runFrames(1, 0.02f); // one physics step
    EXPECT_EQ(eng.findObjectsOfType<ClassIskra>().size(), sparks + 1) << "a spark where it grazed";
    EXPECT_FALSE(ball->isIskry);
    EXPECT_TRUE(ball->isLive);

    EXPECT_GT(dots(), 0u) << "the trail down from above the screen";
    engine::Collision egg;
    // No contact is filled in: touching the egg is enough for the explosion, while the ground
    // collision above carries the place of the graze.
    egg.gameObject = eng.find("egg");
    // The Ref is taken before the explosion, because afterwards the ball may no longer be there to
    // reach its boom through.
    engine::Ref<ClassBoom> boom = ball->objBoom;
    ASSERT_TRUE(boom);
    EXPECT_FALSE(boom->gameObject()->activeSelf()) << "the boom waits hidden";
    ball->detectDamage(egg); // the ball may be gone after this
    EXPECT_EQ(dots(), 0u) << "no trail dot outlives the explosion";
    ASSERT_TRUE(boom);
    EXPECT_TRUE(boom->isBoomWas);
    EXPECT_TRUE(boom->gameObject()->activeSelf());
    frames(3);
    EXPECT_EQ(iconAt(0), nullptr) << "the icon is used up";
    EXPECT_EQ(count->over, 1) << "never pulled, the icon never ran: only the ball's end";
}

TEST_F(FireBall, EveryKindOfGroundPieceSparks) {
    ClassFireBall* ball = select();
    ASSERT_TRUE(ball);
    ball->isMouseUpWas = true;
    // Not only the cuttable ground: the outline-only and the quaking pieces are ground too.
    GameObject* plain = eng.createObject("plainGround");
    plain->addComponent<ClassGroundBase>();
    GameObject* quake = eng.createObject("quakeGround");
    quake->addComponent<ClassGroundSeisma>();
    for (GameObject* g : {plain, quake}) {
        engine::Collision c;
        c.gameObject = g;
        c.contacts.push_back({{1, -2.5f}, {0, 1}, 0});
        ball->detectDamage(c);
        EXPECT_TRUE(ball->isIskry) << g->name();
        EXPECT_FALSE(ball->isBoomStart) << g->name();
        eng.runFrames(1, 0.02f); // the spark is made in the next physics step
    }
    EXPECT_TRUE(ball->isLive);
}

TEST_F(FireBall, WaterExplodesTheBallWithForceOne) {
    ClassFireBall* ball = select();
    ASSERT_TRUE(ball);
    // A force other than 1 on the ball shows that the boom's 1 comes from the water case and is
    // not the ball's own value.
    ball->kForce = 5;
    engine::Ref<ClassBoom> boom = ball->objBoom;
    ball->inWaterEnter();
    ASSERT_TRUE(boom);
    EXPECT_TRUE(boom->isBoomWas);
    EXPECT_FLOAT_EQ(boom->kForce, 1);
}

TEST_F(FireBall, AnotherSelectedDisasterFreezesTheBall) {
    ClassFireBall* ball = select();
    ASSERT_TRUE(ball);
    GameObject* other = eng.createObject("otherIcon");
    ball->someDisasterSelected(other);
    EXPECT_TRUE(ball->isOtherDisasterSelect);
    // The flag is already true here, so this checks that the ball's own icon does not clear it;
    // only the other disaster's unselecting does.
    ball->someDisasterSelected(iconObj.get());
    EXPECT_TRUE(ball->isOtherDisasterSelect) << "its own icon changes nothing";
    ball->someDisasterUnselected(other);
    EXPECT_FALSE(ball->isOtherDisasterSelect);
}

TEST_F(FireBall, ThrownDownOnTheEggItWinsTheLevel) {
    ClassFireBall* ball = select();
    ASSERT_TRUE(ball);
    // Without this release the next press would still count as the one on the icon and would never
    // pull.
    release();
    const Vec3 e = eng.find("egg")->position();
    // Pulls the ball over the egg's x first. The pointer stays down, so moving it to y -3.5
    // afterwards drags the ball down onto the egg.
    hold({e.x, 1.8f, 0}, 70);
    input->moveTo(frame() + 1, screenOf({e.x, -3.5f, 0}));
    ASSERT_TRUE(until([&] { return outcome.has_value(); }, 60 * 20));
    EXPECT_TRUE(*outcome);
    EXPECT_EQ(count->started, 1);
    EXPECT_EQ(count->over, 2) << "a running icon reports the end twice: deactivated, then over";
}
