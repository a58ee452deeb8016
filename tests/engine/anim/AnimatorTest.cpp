/*
 * Drives an Animator through simulated frames of 0.1 s and checks its events, poses and state
 * changes, then feeds the controller parser good and bad JSON. The playback tests share
 * makeAnimated, which puts an animator with the fixture controller on a new object, and a Counts
 * that the message handlers fill in as frames run. The parser tests need no engine: they read the
 * ErrorList instead.
 */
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

TEST(Animator, BadClipFilesNameThePlace) {
    struct Case {
        const char* json;
        const char* mentions;
    };
    const Case cases[] = {
        {"{", "clip.json"},
        {R"({"states": {"a": {"length": 0}}})", "states.a.length"},
        {R"({"states": {"a": {"tracks": [{"property": "wobble", "keys": [{"t":0,"v":1}]}]}}})",
         "tracks[0].property"},
        {R"({"states": {"a": {"tracks": [{"property": "position", "keys": [{"t":0,"v":"x"}]}]}}})",
         "keys[0].v"},
        {R"({"states": {"a": {"events": [{"t": 0}]}}})", "events[0]"},
        {R"({"default": "b", "states": {"a": {}}})", "default"},
    };
    for (auto& c : cases) {
        ErrorList errors;
        EXPECT_EQ(AnimController::parse(c.json, "clip.json", errors), nullptr) << c.json;
        EXPECT_NE(errors.text().find(c.mentions), std::string::npos) << errors.text();
        // rfind from position 0 can match only at the very start, so the file name has to lead the
        // message.
        EXPECT_EQ(errors.text().rfind("clip.json: ", 0), 0u) << errors.text();
    }
}

TEST(Animator, EveryFaultOfAClipIsReported) {
    ErrorList errors;
    // The frame 1e300 is valid JSON, yet it is refused in the same words as a value that is no
    // number.
    const char* json = R"({"states": {
        "a": {"length": 0, "loop": 3,
              "tracks": [{"property": "position", "keys": [{"t": "x", "v": [0]}]}],
              "events": [{"t": 0}, {"frame": 1e300, "message": "M"}]},
        "b": {"next": "nowhere"}}})";
    EXPECT_EQ(AnimController::parse(json, "clips/x.json", errors), nullptr);
    std::string text = errors.text();
    for (const char* place :
         {"clips/x.json: states.a.length: must be above 0", "states.a.loop: expected true",
          "states.a.tracks[0].keys[0].t: expected a number",
          "states.a.tracks[0].keys[0].v:", "states.a.events[0]: needs \"message\"",
          "states.a.events[1].frame: expected a number", "states.b.next: no state \"nowhere\""})
        EXPECT_NE(text.find(place), std::string::npos) << place << "\n" << text;
    // Seven faults give seven messages: parsing goes on past the first, and no fault is reported
    // twice.
    EXPECT_EQ(errors.size(), 7u) << text;

    // The counterpart: a state with nothing but a length is enough for a controller and leaves the
    // list empty.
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
