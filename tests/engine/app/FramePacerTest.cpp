// The window loop's pacing: a display that holds presenting keeps the loop unpaced; one that
// claims vsync but returns at once, or has none, gets the rest of each frame waited out.
#include <gtest/gtest.h>

#include "engine/app/FramePacer.h"

using engine::FramePacer;

namespace {
constexpr double kPeriod = 1.0 / 60;

// Feeds `n` frames of `interval` seconds.
void run(FramePacer& p, double interval, int n) {
    for (int i = 0; i < n; ++i)
        p.frameDone(interval);
}
} // namespace

TEST(FramePacer, PresentingThatWaitsIsLeftAlone) {
    FramePacer p(kPeriod, true);
    run(p, 2.0, 3); // loading the first scene
    run(p, kPeriod, FramePacer::kSkipFrames + FramePacer::kSampleFrames);
    EXPECT_FALSE(p.pacing());
    EXPECT_EQ(p.waitBefore(0.001), 0);
    run(p, 0.001, 100); // decided: later fast frames change nothing
    EXPECT_FALSE(p.pacing());
}

TEST(FramePacer, ClaimedVsyncThatDoesNotWaitIsPacedAfterTheSample) {
    FramePacer p(kPeriod, true);
    run(p, 0.002, FramePacer::kSkipFrames + FramePacer::kSampleFrames - 1);
    EXPECT_FALSE(p.pacing()) << "still measuring";
    // Slow frames of a scene change inside the sample do not hide the spinning.
    p.frameDone(0.5);
    EXPECT_TRUE(p.pacing());
    EXPECT_NEAR(p.waitBefore(0.004), kPeriod - 0.004, 1e-9);
    EXPECT_EQ(p.waitBefore(0.03), 0) << "a slow frame waits for nothing";
}

TEST(FramePacer, NoVsyncPacesFromTheFirstFrame) {
    FramePacer p(kPeriod, false);
    EXPECT_TRUE(p.pacing());
    EXPECT_NEAR(p.waitBefore(0), kPeriod, 1e-9);
    run(p, kPeriod, 100);
    EXPECT_TRUE(p.pacing());
}
