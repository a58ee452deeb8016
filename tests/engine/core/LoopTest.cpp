#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"

using namespace engine;

namespace {

std::vector<std::string>* gLog = nullptr;

class Recorder : public Component {
    static void log(const char* what) {
        if (gLog) gLog->push_back(what);
    }

public:
    void awake() override { log("awake"); }
    void onEnable() override { log("enable"); }
    void start() override { log("start"); }
    void fixedUpdate() override { log("fixed"); }
    void update() override { log("update"); }
    void lateUpdate() override { log("late"); }
    void onDisable() override { log("disable"); }
    void onDestroy() override { log("destroy"); }
};

struct LoopTest : ::testing::Test {
    std::vector<std::string> log;
    Engine eng;
    void SetUp() override { gLog = &log; }
    void TearDown() override { gLog = nullptr; }
};

} // namespace

TEST_F(LoopTest, CallOrderAcrossFrames) {
    auto* obj = eng.createObject("rec");
    obj->addComponent<Recorder>();
    EXPECT_EQ(log, (std::vector<std::string>{"awake", "enable"}));
    log.clear();

    eng.addHook(Phase::Input, [&] { log.push_back("input"); });
    eng.addHook(Phase::PhysicsStep, [&] { log.push_back("physics"); });
    eng.addHook(Phase::Pointer, [&] { log.push_back("pointer"); });
    eng.addHook(Phase::Animate, [&] { log.push_back("animate"); });
    eng.addHook(Phase::Render, [&] { log.push_back("render"); });

    struct Case {
        float dt;
        std::vector<std::string> expected;
    };
    const std::vector<Case> frames = {
        // 0.03 s owes one physics step; start runs before the first fixed update.
        {0.03f,
         {"input", "start", "fixed", "physics", "pointer", "update", "animate", "late", "render"}},
        // 0.01 s more completes a second step.
        {0.01f, {"input", "fixed", "physics", "pointer", "update", "animate", "late", "render"}},
        // 0.001 s owes none.
        {0.001f, {"input", "pointer", "update", "animate", "late", "render"}},
    };
    for (const auto& f : frames) {
        log.clear();
        eng.runFrame(f.dt);
        EXPECT_EQ(log, f.expected) << "frame of " << f.dt << " s";
    }

    log.clear();
    eng.destroy(obj);
    eng.runFrame(0.001f);
    EXPECT_EQ(log, (std::vector<std::string>{"input", "pointer", "animate", "render", "disable",
                                             "destroy"}));
}

TEST_F(LoopTest, PhysicsStepsPerFrame) {
    struct Case {
        float frameTime;
        float timeScale;
        int frames;
        int expectedSteps;
    };
    const std::vector<Case> cases = {
        {1.0f / 60, 1.0f, 60, 50},  // one second: 50 steps
        {1.0f / 30, 1.0f, 30, 50},  // one second at 30 fps
        {0.25f, 1.0f, 4, 20},       // long frames: capped at 5 steps each
        {1.0f / 60, 0.0f, 60, 0},   // paused: none
        {1.0f / 60, 0.1f, 600, 50}, // a tenth of the speed for ten seconds
    };
    for (const auto& c : cases) {
        Engine e;
        e.time().timeScale = c.timeScale;
        e.runFrames(c.frames, c.frameTime);
        EXPECT_EQ(e.time().fixedStepCount, static_cast<uint64_t>(c.expectedSteps))
            << "frame " << c.frameTime << " scale " << c.timeScale;
    }
    Engine e;
    e.runFrame(0.25f);
    EXPECT_EQ(e.time().fixedStepCount, 5u) << "at most five steps in one frame";
}

TEST_F(LoopTest, ASlowFrameDropsWhatItCouldNotStep) {
    // A frame that blocks (a load, a debugger) must not leave a debt the next frames pay off
    // at full step count: that makes them slow too, and the game never catches up.
    for (float slow : {1.0f, 0.26f, 0.113f}) {
        Engine e;
        e.runFrame(slow);
        EXPECT_EQ(e.time().fixedStepCount, 5u) << "slow frame " << slow;
        for (int i = 0; i < 10; ++i) {
            uint64_t before = e.time().fixedStepCount;
            e.runFrame(0.02f);
            ASSERT_EQ(e.time().fixedStepCount - before, 1u) << "frame " << i << " after " << slow;
        }
        uint64_t before = e.time().fixedStepCount;
        e.runFrames(60, 1.0f / 60);
        EXPECT_EQ(e.time().fixedStepCount - before, 50u) << "a second after " << slow;
    }
}

namespace {
// A physics step as slow as a pile of overlapping bodies makes it; it can also ask to quit.
class SlowStep : public Component {
public:
    int quitAtStep = -1;
    int steps = 0;
    int updates = 0;
    void fixedUpdate() override {
        std::this_thread::sleep_for(std::chrono::milliseconds(15));
        if (++steps == quitAtStep) engine().requestQuit();
    }
    void update() override { ++updates; }
};
} // namespace

// Slow steps use up a frame's budget: the frame stops stepping, so it still ends soon and the
// window can read its close button and back key; a quit asked for mid-frame stops the steps.
TEST_F(LoopTest, SlowStepsEndTheFrameEarly) {
    struct Case {
        double budget;
        int quitAtStep;
        int expectedSteps;
    };
    const Case cases[] = {
        {0, -1, 15},   // no budget: three frames of five steps
        {0.01, -1, 3}, // each step overruns the budget: one a frame
        {10, -1, 15},  // a budget never met changes nothing
        {0, 2, 2},     // quit during the first frame
    };
    for (const auto& c : cases) {
        Engine e;
        e.time().stepBudget = c.budget;
        auto* slow = e.createObject("slow")->addComponent<SlowStep>();
        slow->quitAtStep = c.quitAtStep;
        for (int i = 0; i < 3 && !e.quitRequested(); ++i)
            e.runFrame(0.1f);
        EXPECT_EQ(slow->steps, c.expectedSteps) << "budget " << c.budget;
        EXPECT_EQ(slow->updates, c.quitAtStep < 0 ? 3 : 1) << "every begun frame updates";
    }
}

namespace {
class Killer : public Component {
public:
    std::vector<GameObject*> victims;
    int updates = 0;
    void update() override {
        ++updates;
        for (auto* v : victims)
            engine().destroy(v);
    }
};
class Counting : public Component {
public:
    int* updates = nullptr;
    int* destroys = nullptr;
    void update() override { ++*updates; }
    void onDestroy() override { ++*destroys; }
};
} // namespace

TEST_F(LoopTest, DestroyDuringUpdateIsDeferredAndChildrenGoFirst) {
    int updates = 0, destroys = 0;
    std::vector<std::string> order;
    auto* parent = eng.createObject("parent");
    auto* child = eng.createObject("child", parent);
    auto* grandchild = eng.createObject("grandchild", child);
    for (auto* o : {parent, child, grandchild}) {
        auto* c = o->addComponent<Counting>();
        c->updates = &updates;
        c->destroys = &destroys;
        c->onMessage("", [] {});
    }
    struct NameOnDestroy : Component {
        std::vector<std::string>* order;
        void onDestroy() override { order->push_back(gameObject()->name()); }
    };
    for (auto* o : {parent, child, grandchild})
        o->addComponent<NameOnDestroy>()->order = &order;

    auto* killer = eng.createObject("killer")->addComponent<Killer>();
    killer->victims = {parent, parent}; // twice: still one destruction
    Ref<GameObject> refParent(parent), refChild(child);

    // Iterating children while destroying them is safe: destruction waits for frame end.
    for (auto* ch : parent->children())
        eng.destroy(ch);
    EXPECT_EQ(parent->childCount(), 1u);

    eng.runFrame(1.0f / 60);
    EXPECT_FALSE(refParent);
    EXPECT_FALSE(refChild);
    EXPECT_EQ(destroys, 3);
    EXPECT_EQ(order, (std::vector<std::string>{"grandchild", "child", "parent"}));
    killer->victims.clear();
    eng.runFrames(3);
    EXPECT_EQ(destroys, 3) << "onDestroy runs exactly once";
}

TEST_F(LoopTest, RefTurnsNullOnDestroy) {
    auto* obj = eng.createObject("o");
    auto* comp = obj->addComponent<Counting>();
    int updates = 0, destroys = 0;
    comp->updates = &updates;
    comp->destroys = &destroys;
    Ref<GameObject> ro(obj);
    Ref<Counting> rc(comp);
    Ref<Component> rbase = rc;
    EXPECT_TRUE(ro && rc && rbase);
    eng.destroy(comp);
    eng.runFrame(0.0f);
    EXPECT_TRUE(ro);
    EXPECT_FALSE(rc);
    EXPECT_FALSE(rbase);
    EXPECT_EQ(obj->getComponent<Counting>(), nullptr);
    eng.destroy(obj);
    EXPECT_TRUE(ro) << "still there until the end of the frame";
    eng.runFrame(0.0f);
    EXPECT_FALSE(ro);
    EXPECT_EQ(ro.get(), nullptr);
}

TEST_F(LoopTest, ActivationWakesLateAndDisables) {
    auto* obj = eng.createObject("o");
    obj->setActive(false);
    obj->addComponent<Recorder>();
    EXPECT_TRUE(log.empty()) << "an inactive object's components wake on activation";
    obj->setActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"awake", "enable"}));
    log.clear();
    auto* parent = eng.createObject("p");
    obj->setParent(parent);
    parent->setActive(false);
    EXPECT_FALSE(obj->activeInHierarchy());
    EXPECT_TRUE(obj->activeSelf());
    EXPECT_EQ(log, (std::vector<std::string>{"disable"}));
    eng.runFrame(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"disable"})) << "no start or update while inactive";
}

TEST_F(LoopTest, TransformsCompose) {
    auto* a = eng.createObject("a");
    auto* b = eng.createObject("b", a);
    a->setPosition({1, 2, 0});
    a->setRotation(90);
    a->setLocalScale({2, 2, 1});
    b->setLocalPosition({1, 0, 0});
    EXPECT_NEAR(b->position().x, 1, 1e-5);
    EXPECT_NEAR(b->position().y, 4, 1e-5);
    EXPECT_FLOAT_EQ(b->rotation(), 90);
    b->setPosition({5, 5, 0});
    EXPECT_NEAR(b->position().x, 5, 1e-5);
    EXPECT_NEAR(b->position().y, 5, 1e-5);
    auto* c = eng.createObject("c");
    c->setPosition({3, 3, 0});
    c->setParent(a); // keeps its world place
    EXPECT_NEAR(c->position().x, 3, 1e-5);
    EXPECT_NEAR(c->position().y, 3, 1e-5);
    EXPECT_EQ(a->find("b"), b);
    auto* d = eng.createObject("d", b);
    EXPECT_EQ(a->find("b/d"), d);
    EXPECT_EQ(a->find("b/x"), nullptr);
    d->setTag("egg");
    EXPECT_EQ(eng.findWithTag("egg"), d);
    EXPECT_EQ(eng.find("c"), c);
}

namespace {
struct Mid : Component {
    int* calls;
    void update() override { ++*calls; }
};
struct Leaf : Mid {}; // inherits Mid's update
struct Calls : Mid {
    void update() override {
        Mid::update();
        ++*calls;
    }
};
} // namespace

TEST_F(LoopTest, InheritedUpdateIsStillCalled) {
    int calls = 0;
    eng.createObject("leaf")->addComponent<Leaf>()->calls = &calls;
    eng.createObject("calls")->addComponent<Calls>()->calls = &calls;
    eng.runFrames(2);
    EXPECT_EQ(calls, 6);
}

namespace {
// Logs its name on each update; `flips` are toggled from inside its own update.
struct Named : Component {
    std::string name;
    std::vector<Component*> flips;
    void update() override {
        if (gLog) gLog->push_back(name);
        for (auto* c : flips)
            c->setEnabled(!c->enabled());
    }
};
// Draws nothing and has no frame hook: toggling it must leave the lists alone.
struct Quiet : Component {};
} // namespace

TEST_F(LoopTest, ComponentsSwitchedOnAndOffKeepTheirCreationOrder) {
    std::vector<Named*> n;
    for (const char* name : {"a", "b", "c", "d", "e"}) {
        auto* c = eng.createObject(name)->addComponent<Named>();
        c->name = name;
        n.push_back(c);
    }
    auto* quiet = eng.createObject("q")->addComponent<Quiet>();
    eng.runFrame(0.001f); // starts
    // b switches a and e switches d every frame from inside the walk; the test switches c and
    // the quiet one between frames, outside it. One switched on inside the walk waits for the
    // next frame, and comes back in its place.
    n[1]->flips = {n[0]};
    n[4]->flips = {n[3]};
    const std::vector<std::vector<std::string>> expected = {
        {"a", "b", "d", "e"},
        {"b", "c", "e"},
        {"a", "b", "d", "e"},
        {"b", "c", "e"},
    };
    for (size_t f = 0; f < expected.size(); ++f) {
        n[2]->setEnabled(f % 2 == 1);
        quiet->setEnabled(f % 2 == 1);
        log.clear();
        eng.runFrame(0.001f);
        EXPECT_EQ(log, expected[f]) << "frame " << f;
    }
}

// Hooks that change the list while it runs: one that removes itself does not make the next one
// be skipped, and one added in front of the running one (a lower order) joins from the next
// pass without the running one being called twice.
TEST_F(LoopTest, HooksAddedOrRemovedWhileTheyRun) {
    std::vector<std::string> log;
    int self = 0;
    bool added = false;
    self = eng.addHook(
        Phase::Animate,
        [&] {
            log.push_back("once");
            eng.removeHook(self);
        },
        0);
    eng.addHook(
        Phase::Animate,
        [&] {
            log.push_back("adder");
            if (!added) {
                added = true;
                eng.addHook(
                    Phase::Animate, [&] { log.push_back("early"); }, -1);
            }
        },
        1);
    eng.addHook(
        Phase::Animate, [&] { log.push_back("last"); }, 2);
    eng.runFrame(0.01f);
    EXPECT_EQ(log, (std::vector<std::string>{"once", "adder", "last"}));
    log.clear();
    eng.runFrame(0.01f);
    EXPECT_EQ(log, (std::vector<std::string>{"early", "adder", "last"}));
}
