#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "support/Presentation.h"

using namespace engine;

namespace {

struct Counts {
    int middle = 0, start = 0, end = 0, endArg = 0;
};

// The handlers are registered before the animator is attached, so even a message sent at its very
// start is counted. They write through a reference to `n`, which the test reads between frames.
// The controller path is set before the attach too.
Animator* makeAnimated(Engine& eng, Counts& n) {
    testing_support::useFixtureContent();
    auto* o = eng.createObject("egg");
    o->addComponent<SpriteRenderer>();
    auto* c = o->addComponent<Component>();
    c->onMessage("OnMiddleAnimation", [&n] { ++n.middle; });
    c->onMessage("OnStart", [&n] { ++n.start; });
    c->onMessage("OnEnd", [&n](const std::any& a) {
        ++n.end;
        // any_cast throws unless the argument holds exactly an int, so a wrong argument type fails
        // the test.
        n.endArg = std::any_cast<int>(a);
    });
    auto a = std::make_unique<Animator>();
    a->controller.path = "blink";
    auto* raw = static_cast<Animator*>(o->attach(std::move(a), true));
    return raw;
}

TEST(Animator, EventsFireAtTheirTimesOncePerLoop) {
    Engine eng;
    Counts n;
    Animator* a = makeAnimated(eng, n);
    ASSERT_EQ(a->currentState(), "idle"); // the default state
    // The length is in frames: ten of them make a loop of one second.
    EXPECT_EQ(a->stateLength("idle"), 10);
    eng.runFrames(4, 0.1f); // 0.4 s
    EXPECT_EQ(n.start, 1);
    EXPECT_EQ(n.middle, 0);
    eng.runFrame(0.1f); // reaches 0.5
    // An event that falls right at the end of a frame waits for the next one, so it cannot fire in
    // both.
    EXPECT_EQ(n.middle, 0);
    eng.runFrame(0.1f); // passes it
    EXPECT_EQ(n.middle, 1);
    eng.runFrames(20, 0.1f); // two more loops
    // 26 frames are 2.6 loops: the middle event was passed at 0.5, 1.5 and 2.5 s, the start event
    // at 0, 1 and 2 s.
    EXPECT_EQ(n.middle, 3);
    EXPECT_EQ(n.start, 3);
    EXPECT_NEAR(a->normalizedTime(), 2.6f, 1e-3f);
}

TEST(Animator, TracksPoseTheObjectSpeedZeroHoldsShowFrameStops) {
    Engine eng;
    Counts n;
    Animator* a = makeAnimated(eng, n);
    GameObject* o = a->gameObject();
    auto* r = o->getComponent<SpriteRenderer>();
    eng.runFrames(3, 0.1f);
    // x grows by 10 a second and alpha falls by 2 a second: after 0.3 s that is 3 and 1 - 0.6 =
    // 0.4.
    EXPECT_NEAR(o->localPosition().x, 3, 1e-3f);
    EXPECT_NEAR(r->color.a, 0.4f, 1e-3f);
    a->speed = 0;
    eng.runFrames(3, 0.1f);
    EXPECT_NEAR(o->localPosition().x, 3, 1e-3f);
    // Speed goes back to 1 so that the later frames prove it is showFrame that holds the pose, not
    // a speed of zero.
    a->speed = 1;
    a->showFrame("idle", 5);
    EXPECT_FALSE(a->isPlaying());
    // The pose is there at once, with no frame run in between: frame 5 stands for 0.5 s, so x is 5
    // and alpha has reached 0.
    EXPECT_NEAR(o->localPosition().x, 5, 1e-3f);
    EXPECT_NEAR(r->color.a, 0, 1e-4f);
    eng.runFrames(3, 0.1f);
    EXPECT_NEAR(o->localPosition().x, 5, 1e-3f);
}

TEST(Animator, OneShotStateSendsItsEndEventOnceThenGoesOn) {
    Engine eng;
    Counts n;
    Animator* a = makeAnimated(eng, n);
    a->play("once");
    eng.runFrames(5, 0.1f);
    EXPECT_EQ(n.end, 1);
    EXPECT_EQ(n.endArg, 7);
    EXPECT_EQ(a->currentState(), "idle");
    // One more second, a whole loop of idle, must not bring the finished state's event again.
    eng.runFrames(10, 0.1f);
    EXPECT_EQ(n.end, 1);
}

// A clip's faults name the place of the object at fault ("states.a.tracks[0]") and then the key
// in the form every content file's keys are named in.
TEST(Animator, BadClipFilesNameThePlace) {
    struct Case {
        const char* json;
        const char* mentions;
    };
    const Case cases[] = {
        {"{", "clip.json"},
        {R"({"states": {"a": {"length": 0}}})", "states.a: \"length\""},
        {R"({"states": {"a": {"tracks": [{"property": "wobble", "keys": [{"t":0,"v":1}]}]}}})",
         "tracks[0]: \"property\""},
        {R"({"states": {"a": {"tracks": [{"property": "position", "keys": [{"t":0,"v":"x"}]}]}}})",
         "keys[0]: \"v\""},
        {R"({"states": {"a": {"events": [{"t": 0}]}}})", "events[0]"},
        {R"({"default": "b", "states": {"a": {}}})", "default"},
    };
    for (auto& c : cases) {
        ErrorList errors;
        EXPECT_EQ(AnimController::parse(c.json, "clip.json", errors), nullptr) << c.json;
        EXPECT_NE(errors.text().find(c.mentions), std::string::npos) << errors.text();
        EXPECT_EQ(errors.text().rfind("clip.json: ", 0), 0u) << errors.text();
    }
}

TEST(Animator, EveryFaultOfAClipIsReported) {
    ErrorList errors;
    const char* json = R"({"states": {
        "a": {"length": 0, "loop": 3,
              "tracks": [{"property": "position", "keys": [{"t": "x", "v": [0]}]}],
              "events": [{"t": 0}, {"frame": 1e300, "message": "M"}]},
        "b": {"next": "nowhere"}}})";
    EXPECT_EQ(AnimController::parse(json, "clips/x.json", errors), nullptr);
    std::string text = errors.text();
    for (const char* place :
         {"clips/x.json: states.a: \"length\" must be a number of seconds above 0, got 0",
          "states.a: \"loop\" must be true or false, got 3",
          "states.a.tracks[0].keys[0]: \"t\" must be a number", "states.a.tracks[0].keys[0]: \"v\"",
          "states.a.events[0]: \"message\" must be a message name, got none",
          "states.a.events[1]: \"frame\" must be a number", "states.b.next: no state \"nowhere\""})
        EXPECT_NE(text.find(place), std::string::npos) << place << "\n" << text;
    EXPECT_EQ(errors.size(), 7u) << text;

    ErrorList none;
    EXPECT_NE(AnimController::parse(R"({"states": {"a": {"length": 2}}})", "c.json", none),
              nullptr);
    EXPECT_TRUE(none.empty()) << none.text();
}

} // namespace

TEST(Animator, AStateAddedInCodeReplacesThePlayingOneAtOnce) {
    Engine eng;
    Counts n;
    Animator* a = makeAnimated(eng, n);
    GameObject* o = a->gameObject();
    eng.runFrames(3, 0.1f);
    ASSERT_NEAR(o->localPosition().x, 3, 1e-3f); // the controller's idle
    AnimClip idle;
    idle.name = "idle";
    idle.length = 2;
    AnimTrack t;
    t.property = AnimTrack::Property::Position;
    t.keys = {{0, Vec3(-10, 0, 0)}, {2, Vec3(-30, 0, 0)}};
    idle.tracks.push_back(t);
    a->addState(idle);
    eng.runFrame(0.1f); // 0.4 s into the state: the code's clip, not the controller's
    // The 0.3 s already played carry over into the new clip: -10 + (0.4 / 2) * -20 = -14.
    EXPECT_NEAR(o->localPosition().x, -14, 1e-3f);
    EXPECT_NEAR(a->normalizedTime(), 0.2f, 1e-3f);
    // Two seconds at 60 frames a second; the controller's idle had 10 frames in its one second.
    EXPECT_EQ(a->stateLength("idle"), 120);
}

// A clip that moves a child named "eye" and holds the parent's scale: the held value is written
// once, the moving one every frame, and the child is found by its path as the scene changes.
TEST(Animator, PosesWriteOnlyChangesAndFollowTheTrackPathThroughDestroyAndRename) {
    Engine eng;
    GameObject* o = eng.createObject("egg");
    GameObject* eye = eng.createObject("eye");
    eye->setParent(o);
    auto* a = o->addComponent<Animator>();
    AnimClip c;
    c.name = "look";
    c.length = 10;
    AnimTrack moving;
    moving.path = "eye";
    moving.property = AnimTrack::Property::Position;
    moving.keys = {{0, Vec3(0, 0, 0)}, {10, Vec3(10, 0, 0)}};
    AnimTrack held;
    held.property = AnimTrack::Property::Scale;
    held.keys = {{0, Vec3(2, 2, 1)}};
    c.tracks = {moving, held};
    a->addState(c);
    a->play("look");
    eng.runFrame(0.5f);
    const uint32_t heldVersion = o->transformVersion();
    const uint32_t movingVersion = eye->transformVersion();
    eng.runFrames(5, 0.5f);
    EXPECT_EQ(o->transformVersion(), heldVersion) << "an unchanged scale is not written again";
    EXPECT_EQ(eye->transformVersion(), movingVersion + 5);
    EXPECT_NEAR(eye->localPosition().x, 3, 1e-4f);

    // Destroyed: nothing is written anywhere; a new "eye" takes its place.
    eng.destroy(eye);
    eng.runFrame(0.5f);
    GameObject* eye2 = eng.createObject("eye");
    eye2->setParent(o, false);
    eng.runFrame(0.5f);
    EXPECT_NEAR(eye2->localPosition().x, 4, 1e-4f);

    // Renamed: the track follows the name, not the object it found first.
    eye2->setName("closed");
    GameObject* eye3 = eng.createObject("other");
    eye3->setParent(o, false);
    eye3->setName("eye");
    eng.runFrame(0.5f);
    EXPECT_NEAR(eye2->localPosition().x, 4, 1e-4f) << "no longer on the track's path";
    EXPECT_NEAR(eye3->localPosition().x, 4.5f, 1e-4f);
    EXPECT_EQ(o->localScale(), Vec3(2, 2, 1));
}

// An animator switched off by another's event in the same frame is not advanced after it, and
// one switched on starts with the next frame; none is left dangling when its object goes.
TEST(Animator, AnimatorsSwitchedDuringTheWalkAreSafe) {
    Engine eng;
    AnimClip c;
    c.name = "go";
    c.length = 1;
    AnimTrack t;
    t.property = AnimTrack::Property::Position;
    t.keys = {{0, Vec3(0, 0, 0)}, {1, Vec3(1, 0, 0)}};
    c.tracks = {t};
    c.events = {{0.25f, "Kill", {}}};
    GameObject* first = eng.createObject("first");
    GameObject* second = eng.createObject("second");
    GameObject* third = eng.createObject("third");
    third->setActive(false);
    for (GameObject* g : {first, second, third}) {
        auto* a = g->addComponent<Animator>();
        a->addState(c);
        a->play("go");
    }
    auto* killer = first->addComponent<Component>();
    killer->onMessage("Kill", [&] {
        second->setActive(false);
        eng.destroy(second);
        third->setActive(true);
    });
    eng.runFrame(0.3f);
    eng.runFrame(0.3f);
    EXPECT_NEAR(first->localPosition().x, 0.6f, 1e-4f);
    EXPECT_NEAR(third->localPosition().x, 0.3f, 1e-4f)
        << "switched on: it plays from the next frame";
}
