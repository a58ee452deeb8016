#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"

using namespace engine;

namespace {

class Host : public Component {
public:
    std::vector<std::string> log;
    Routine waits() {
        log.push_back("begin");
        co_await wait::frame();
        log.push_back("frame");
        co_await wait::fixedStep();
        log.push_back("fixed");
        co_await wait::endOfFrame();
        log.push_back("eof");
        co_await wait::seconds(0.1f);
        log.push_back("seconds");
    }
    // Counts before it waits, so the start itself adds one and each resumed frame adds another. It
    // has no end of its own and must be stopped from outside.
    Routine counter(int* n) {
        for (;;) {
            ++*n;
            co_await wait::frame();
        }
    }
    Routine gameSeconds(bool* done, float s) {
        co_await wait::seconds(s);
        *done = true;
    }
    Routine realSeconds(bool* done, float s) {
        co_await wait::realSeconds(s);
        *done = true;
    }
    Routine untilFlag(bool* flag, bool* done) {
        // The lambda copies the pointer, not the flag, so each check sees the value the test has
        // set by then.
        co_await wait::until([flag] { return *flag; });
        *done = true;
    }
    Routine child(std::vector<std::string>* out) {
        out->push_back("child start");
        co_await wait::frame();
        out->push_back("child end");
    }
    Routine parent(std::vector<std::string>* out) {
        out->push_back("parent start");
        co_await child(out);
        out->push_back("parent end");
    }
};

struct RoutineTest : ::testing::Test {
    Engine eng;
    // This initializer uses eng, so eng must stay declared above it.
    Host* host = eng.createObject("host")->addComponent<Host>();
};

} // namespace

TEST_F(RoutineTest, EachWaitResumesAtItsPoint) {
    host->startRoutine(host->waits());
    EXPECT_EQ(host->log, (std::vector<std::string>{"begin"})) << "runs to its first wait at once";
    eng.runFrame(0.001f); // no physics step this frame
    EXPECT_EQ(host->log.back(), "frame");
    eng.runFrame(0.001f);
    EXPECT_EQ(host->log.back(), "frame") << "no physics step yet";
    eng.runFrame(0.02f);
    EXPECT_EQ(host->log.back(), "eof") << "fixed step, then the end of the same frame";
    double t0 = eng.time().time;
    while (host->log.back() != "seconds" && eng.time().time < t0 + 1)
        eng.runFrame(1.0f / 60);
    EXPECT_EQ(host->log.back(), "seconds");
    EXPECT_GE(eng.time().time, t0 + 0.1 - 1e-6);
    EXPECT_LT(eng.time().time, t0 + 0.1 + 1.0 / 60 + 1e-6);
}

TEST_F(RoutineTest, StopByHandleAndEndOnDeactivation) {
    int n = 0, m = 0;
    RoutineHandle h = host->startRoutine(host->counter(&n));
    EXPECT_TRUE(h);
    eng.runFrames(3);
    // One count from the start plus one for each of the three frames.
    EXPECT_EQ(n, 4);
    host->stopRoutine(h);
    EXPECT_FALSE(h);
    eng.runFrames(3);
    EXPECT_EQ(n, 4);

    host->startRoutine(host->counter(&m));
    host->gameObject()->setActive(false);
    host->gameObject()->setActive(true);
    eng.runFrames(3);
    EXPECT_EQ(m, 1) << "deactivation ended the routine";
    EXPECT_EQ(eng.scheduler().count(), 0u);

    host->gameObject()->setActive(false);
    EXPECT_FALSE(host->startRoutine(host->counter(&m))) << "no routine on an inactive object";
}

TEST_F(RoutineTest, EndsWithItsObject) {
    int n = 0;
    host->startRoutine(host->counter(&n));
    eng.destroy(host->gameObject());
    eng.runFrames(3);
    // The first count comes from the start and the second from the frame at whose end the object
    // goes.
    EXPECT_EQ(n, 2) << "the destroying frame still resumes it once";
    EXPECT_EQ(eng.scheduler().count(), 0u);
}

TEST_F(RoutineTest, GameTimeHaltsAtTimeScaleZeroRealTimeGoesOn) {
    bool game = false, real = false;
    host->startRoutine(host->gameSeconds(&game, 0.5f));
    host->startRoutine(host->realSeconds(&real, 0.5f));
    eng.time().timeScale = 0;
    // Sixty frames are one real second, past the 0.5 s wait, while game time stands still.
    eng.runFrames(60);
    EXPECT_FALSE(game);
    EXPECT_TRUE(real);
    eng.time().timeScale = 1;
    // Forty frames give 0.667 s of game time, so the halted wait now runs out.
    eng.runFrames(40);
    EXPECT_TRUE(game);
}

TEST_F(RoutineTest, UntilAndNestedRoutines) {
    bool flag = false, done = false;
    host->startRoutine(host->untilFlag(&flag, &done));
    eng.runFrames(5);
    EXPECT_FALSE(done);
    flag = true;
    eng.runFrame(0.01f);
    EXPECT_TRUE(done);

    std::vector<std::string> out;
    host->startRoutine(host->parent(&out));
    EXPECT_EQ(out, (std::vector<std::string>{"parent start", "child start"}));
    eng.runFrame(0.01f);
    EXPECT_EQ(out,
              (std::vector<std::string>{"parent start", "child start", "child end", "parent end"}));
}
