/*
 * Drives the rewarded-video flow through a simulated engine: the manager loads a video, a static
 * flag says one is ready, showing it clears the flag, and the outcome pays coins or nothing. The
 * service answers on its own thread, so the tests drain it and then run frames before looking at
 * the game's side. Time is counted in frames, which lets waits of 20 and 40 seconds pass without
 * real waiting. One test swaps in a counting service to check that repeated set-up registers and
 * loads once.
 */
#include <gtest/gtest.h>

#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UI.h"
#include "game/progress/ClassCoins.h"
#include "game/services/ClassAdsReward.h"
#include "game/services/ClassAdsVideo.h"
#include "game/services/ClassShowAdsButton.h"
#include "tests/game/services/ServicesFixture.h"

using namespace engine;

namespace {

// Turns seconds into frame counts: 40 seconds of game time are 2400 frames.
constexpr int kFps = 60;

struct AdsRewardTest : ServicesFixture {
    ClassAdsReward* ads() { return ClassAdsReward::Instance(); }
    // Lets the service's thread answer, then the game see it.
    void settle(int frames = 2) {
        // Draining first matters: an answer still on the service's thread could otherwise arrive
        // after the frames that should pick it up.
        video().drain();
        eng.runFrames(frames);
    }
    ClassShowAdsButton* makeButton(bool interactable) {
        auto* o = eng.createObject("butSeeVideo");
        o->addComponent<UIRect>();
        o->addComponent<UIButton>()->interactable = interactable;
        auto* b = o->addComponent<ClassShowAdsButton>();
        b->but = o->getComponent<UIButton>();
        return b;
    }
    int coins() { return ClassCoins::Instance()->getCoins(); }
};

// Counts what the manager asks of the service.
struct CountingVideo : RewardedVideo {
    int listeners = 0, loads = 0;
    // Adding the comparison counts 1 for a real listener and 0 for null, so clearing the listener
    // does not raise the count.
    void setListener(std::shared_ptr<Listener> l) override { listeners += l != nullptr; }
    void load(const std::string&) override { ++loads; }
    bool isLoaded() const override { return false; }
    void show() override {}
};

} // namespace

TEST_F(AdsRewardTest, AFailedLoadKeepsEveryButtonOffUntilALaterLoad) {
    video().setFail(true);
    auto* a = makeButton(true);
    auto* b = makeButton(false);
    ads()->init();
    settle();
    EXPECT_FALSE(ClassAdsReward::IsAdsReadyToShow);
    EXPECT_FALSE(a->but->interactable);
    EXPECT_FALSE(b->but->interactable);
    // The service can load again from here on, so a button still off after 39 seconds shows the
    // retry's delay and not another failure.
    video().setFail(false);
    eng.runFrames(static_cast<int>(ClassAdsReward::kLoadAfterFail - 1) * kFps);
    settle();
    EXPECT_FALSE(a->but->interactable) << "the retry waits its 40 seconds";
    eng.runFrames(2 * kFps);
    settle();
    EXPECT_TRUE(ClassAdsReward::IsAdsReadyToShow);
    EXPECT_TRUE(a->but->interactable);
    EXPECT_TRUE(b->but->interactable);
}

TEST_F(AdsRewardTest, RewardAndCloseInOneBurstPayOnce) {
    int shown = 0;
    video().setPresenter([&] { ++shown; }); // the clip stands aside: the test plays the service
    ads()->init();
    settle();
    ASSERT_TRUE(ClassAdsReward::IsAdsReadyToShow);
    ads()->ShowVideoAd(false);
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(ClassAdsReward::IsAdsReadyToShow);
    video().finish(true); // reward and close, back to back from the service's thread
    video().drain();
    // No frame has run since `finish`, so both outcomes are still only flags; the next frames turn
    // them into one payment and clear them.
    EXPECT_TRUE(ads()->flags->isAdRewardedHandle && ads()->flags->isAdClosedHandle)
        << "both waiting for the same frame";
    eng.runFrames(3);
    EXPECT_EQ(coins(), ClassAdsReward::kCoinsForVideo);
    EXPECT_FALSE(ads()->flags->isAdRewardedHandle || ads()->flags->isAdClosedHandle);
    eng.runFrames(static_cast<int>(ClassAdsReward::kLoadAfterShown + 1) * kFps);
    settle();
    EXPECT_EQ(coins(), ClassAdsReward::kCoinsForVideo) << "paid once";
    EXPECT_TRUE(ClassAdsReward::IsAdsReadyToShow) << "the next video after 20 seconds";
}

TEST_F(AdsRewardTest, TheClipPaysWhenWatchedAndNothingWhenClosed) {
    ads()->init();
    settle();
    ads()->ShowVideoAd(false);
    ASSERT_EQ(count<ClassAdsVideo>(), 1) << "the clip is shown";
    // The clip advances with frames; two extra ones cover rounding down and its removal.
    eng.runFrames(static_cast<int>(ClassAdsVideo::kClipSeconds * kFps) + 2);
    EXPECT_EQ(count<ClassAdsVideo>(), 0);
    settle(3);
    EXPECT_EQ(coins(), ClassAdsReward::kCoinsForVideo);
    eng.runFrames(static_cast<int>(ClassAdsReward::kLoadAfterShown + 1) * kFps);
    settle();
    ASSERT_TRUE(ClassAdsReward::IsAdsReadyToShow);

    ads()->ShowVideoAd(false);
    auto* clip = eng.findObjectOfType<ClassAdsVideo>();
    ASSERT_NE(clip, nullptr);
    eng.runFrames(kFps);
    clip->receiveMessage("clickClose");
    settle(3);
    EXPECT_EQ(coins(), ClassAdsReward::kCoinsForVideo) << "closed early: no reward";
    EXPECT_FALSE(ClassAdsReward::IsAdsReadyToShow);
}

TEST_F(AdsRewardTest, AClipTornDownByASceneChangeForfeitsOnce) {
    ads()->init();
    settle();
    ads()->ShowVideoAd(false);
    auto* clip = eng.findObjectOfType<ClassAdsVideo>();
    ASSERT_NE(clip, nullptr);
    // Destroying the object directly skips `clickClose`, so the teardown itself has to report the
    // forfeit.
    eng.destroy(clip->gameObject());
    settle(3);
    EXPECT_EQ(coins(), 0);
    ads()->ShowVideoAd(false); // nothing loaded: nothing shown
    eng.runFrames(1);
    EXPECT_EQ(count<ClassAdsVideo>(), 0);
}

TEST_F(AdsRewardTest, AButtonOffAtStartNeverJumps) {
    auto* off = makeButton(false);
    // This frame lets the button start while no video is ready; having started off, it must stay
    // still even once it becomes interactable.
    eng.runFrames(1);
    ads()->init();
    settle();
    ASSERT_TRUE(off->but->interactable) << "it does become interactable";
    const Vec3 home = off->gameObject()->localPosition();
    eng.runFrames(10 * kFps);
    EXPECT_FALSE(tween::isTweening(off->gameObject()));
    EXPECT_EQ(off->gameObject()->localPosition().y, home.y);

    auto* on = makeButton(true); // made while a video is ready
    eng.runFrames(1);
    EXPECT_TRUE(tween::isTweening(on->gameObject())) << "the attention loop runs";
}

TEST_F(AdsRewardTest, TheManagerIsSetUpOnce) {
    CountingVideo fake;
    RewardedVideo* local = &video();
    eng.setService<RewardedVideo>(&fake);
    ClassAdsReward* m = ads();
    EXPECT_EQ(ClassAdsReward::Instance(), m);
    EXPECT_TRUE(m->gameObject()->survivesSceneChange());
    for (int i = 0; i < 3; ++i) {
        m->init();
        eng.runFrames(1);
    }
    EXPECT_EQ(fake.listeners, 1);
    EXPECT_EQ(fake.loads, 1);
    m->ShowVideoAd(false); // not loaded: only clears the flag
    EXPECT_FALSE(ClassAdsReward::IsAdsReadyToShow);
    // The manager goes first, with a frame to complete its removal, and then the former service
    // returns: `fake` is local to this test, while `eng` belongs to the fixture and outlives it.
    eng.destroy(m->gameObject());
    eng.runFrames(1);
    eng.setService<RewardedVideo>(local);
}
