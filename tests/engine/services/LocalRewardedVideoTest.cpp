/*
 * Takes the local rewarded video through load, show and finish with a short load delay, counting
 * what its listener hears. Loading and finishing report through callbacks, so each test calls
 * drain before it reads the counts.
 */
#include <atomic>
#include <chrono>
#include <memory>

#include <gtest/gtest.h>

#include "engine/services/LocalRewardedVideo.h"

using namespace engine;

namespace {

// The counters are atomic, so they stay right whichever thread makes the callbacks.
struct Counts : RewardedVideo::Listener {
    std::atomic<int> loaded{0}, failed{0}, rewarded{0}, closed{0};
    void onLoaded() override { ++loaded; }
    void onFailedToLoad() override { ++failed; }
    void onRewarded() override { ++rewarded; }
    void onClosed() override { ++closed; }
};

LocalRewardedVideo::Options fast(bool fail = false) {
    LocalRewardedVideo::Options o;
    o.fail = fail;
    o.loadDelay = std::chrono::milliseconds(5);
    return o;
}

} // namespace

TEST(LocalRewardedVideo, LoadShowWatchAndClose) {
    LocalRewardedVideo v(fast());
    auto c = std::make_shared<Counts>();
    v.setListener(c);
    int shown = 0;
    v.setPresenter([&] { ++shown; });
    v.show();
    EXPECT_EQ(shown, 0) << "nothing loaded";
    v.load("unit");
    v.load("unit"); // one load at a time
    // Waits until the pending load has been reported. Two load calls still give one onLoaded.
    v.drain();
    EXPECT_EQ(c->loaded, 1);
    EXPECT_TRUE(v.isLoaded());
    v.show();
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(v.isLoaded()) << "a video shows once";
    v.finish(true);
    v.drain();
    EXPECT_EQ(c->rewarded, 1);
    EXPECT_EQ(c->closed, 1);

    v.load("unit");
    v.drain();
    v.show();
    v.finish(false); // closed early
    v.drain();
    // Closing early adds to closed but not to rewarded, which stays at 1 from the first video.
    EXPECT_EQ(c->rewarded, 1);
    EXPECT_EQ(c->closed, 2);
}

TEST(LocalRewardedVideo, FailedLoadAndAListenerThatLeft) {
    LocalRewardedVideo v(fast(true));
    auto c = std::make_shared<Counts>();
    v.setListener(c);
    v.load("unit");
    v.drain();
    EXPECT_EQ(c->failed, 1);
    EXPECT_FALSE(v.isLoaded());
    v.setFail(false);
    // Removed before the load starts, while the test keeps its own pointer to read the counts.
    v.setListener(nullptr);
    v.load("unit");
    v.drain();
    EXPECT_TRUE(v.isLoaded());
    EXPECT_EQ(c->loaded, 0) << "a removed listener hears nothing";
}

TEST(LocalRewardedVideo, StopsWhileALoadIsUnderWay) {
    LocalRewardedVideo::Options o;
    // The load would take 30 s, so ending within 5 s shows that the destructor does not wait for
    // it.
    o.loadDelay = std::chrono::seconds(30);
    auto start = std::chrono::steady_clock::now();
    {
        LocalRewardedVideo v(o);
        v.load("unit");
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}
