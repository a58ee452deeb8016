// The shop played headless with scripted input: the coins panel on a first visit, watching the
// clip from the see-video button raises the balance by 1000 without leaving the scene, closing
// it early pays nothing, the carousel snaps after a drag, and the wardrobe tab.
#include <chrono>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Screen.h"
#include "engine/render/TextRenderer.h"
#include "engine/store/Prefs.h"
#include "engine/ui/UI.h"
#include "game/core/AutoFade.h"
#include "game/core/NotificationCenter.h"
#include "game/progress/ClassCoins.h"
#include "game/services/ClassAchievements.h"
#include "game/services/ClassAdsReward.h"
#include "game/services/ClassAdsVideo.h"
#include "game/services/ServicesSetup.h"
#include "game/shop/ClassShopScroll.h"

namespace {

// The tests drive the real shop scene by queueing pointer events at fixed screen points and then
// stepping frames. What they check is read back from three places: the carousel's current icon,
// the canvas labels and buttons, and the preferences in memory. The local video service works
// beside the frame loop, so settle() has to run before a test relies on a loaded or finished
// video.
constexpr int kFps = 60;
// These points hold for the 1280 x 720 screen set by the fixture; another size would move the
// buttons away from them.
const engine::Vec2 kSeeVideo{640, 150};
const engine::Vec2 kClose{1220, 660};
const engine::Vec2 kWardrobeTab{230, 650};
const engine::Vec2 kCarousel{640, 380};

struct ShopTest : ::testing::Test {
    engine::Engine eng;
    engine::ScriptedInput* input = nullptr;
    // Declared after eng because its initializer uses it, and ready before the constructor body
    // installs the services and loads the shop.
    engine::Prefs& store = engine::Prefs::install(eng, engine::Prefs::openInMemory());

    ShopTest() {
        NotificationCenter::getI().clearCallbacks();
        AutoFade::ResetForTests();
        ClassAchievements::ResetForTests();
        ClassShopScroll::IsLockMove = false;
        engine::Screen::setSize(1280, 720);
        engine::audio::AudioSystem::install(eng, true);
        input = &engine::ScriptedInput::install(eng);
        engine::LocalGameService::Options go;
        engine::LocalRewardedVideo::Options vo;
        // The delay is real time, not game frames, so it is kept to a millisecond and waited out
        // by settle().
        vo.loadDelay = std::chrono::milliseconds(1);
        ServicesSetup::InstallLocal(eng, go, vo);
        EXPECT_TRUE(engine::scenes().loadSceneNow("Shop"));
        eng.runFrames(10);
        settle();
    }
    ~ShopTest() override {
        ClassShopScroll::IsLockMove = false;
        NotificationCenter::getI().clearCallbacks();
    }
    // Events are queued for the next frame, the first one still to be run. The value stays the
    // same until frames are run, so several events can be placed relative to it.
    uint64_t now() const { return eng.time().frameCount + 1; }
    // Drains the video service first, then gives the scene two frames to show the result.
    void settle() {
        engine::LocalRewardedVideo::current()->drain();
        eng.runFrames(2);
    }
    void click(engine::Vec2 at) {
        input->click(now(), at);
        eng.runFrames(3);
    }
    ClassShopScroll& shop() { return *ClassShopScroll::ShopScroll.get(); }
    int centred() {
        auto* c = shop().currentIcon.get();
        auto* icon = c ? c->getComponent<ClassIconButSliderShop>() : nullptr;
        return icon ? icon->numIcon : -1;
    }
    // A wrong path is recorded as a failure but does not stop the test, so the callers handle
    // null: balance() gives "?" and seeVideoOn() gives false.
    template <class T> T* part(const char* path) {
        engine::GameObject* o = shop().gameObject()->find(path);
        EXPECT_NE(o, nullptr) << path;
        return o ? o->getComponent<T>() : nullptr;
    }
    std::string balance() {
        auto* l = part<engine::UILabel>("Canvas/balance/count");
        return l ? l->text : "?";
    }
    bool seeVideoOn() {
        auto* b = part<engine::UIButton>("Canvas/butSeeVideo");
        return b && b->interactable;
    }
};

} // namespace

TEST_F(ShopTest, FirstVisitWatchTheClipAndTheBalanceRises) {
    ASSERT_NE(ClassShopScroll::ShopScroll.get(), nullptr);
    EXPECT_EQ(shop().nameOpenMode, ClassShopScroll::COINTS);
    EXPECT_EQ(centred(), ClassShopScroll::COINTS_DEFAULT);
    EXPECT_NEAR(shop().currentIcon->position().x, 0, 1e-4);
    EXPECT_FALSE(shop().movePanelWardrobe->activeSelf());
    EXPECT_EQ(balance(), "0");
    ASSERT_TRUE(seeVideoOn()) << "the shop sets the manager up";

    click(kSeeVideo);
    ASSERT_EQ(eng.findObjectsOfType<ClassAdsVideo>().size(), 1u);
    EXPECT_FALSE(seeVideoOn());
    // The clip's full length in frames, plus two so that rounding down cannot leave it unfinished.
    eng.runFrames(static_cast<int>(ClassAdsVideo::kClipSeconds * kFps) + 2);
    settle();
    EXPECT_EQ(balance(), "1000") << "the counter follows the payment in the scene";
    EXPECT_EQ(store.getInt(ClassCoins::SAVE_COINS), 1000);

    // The next video comes 20 seconds later; closing it pays nothing.
    eng.runFrames(static_cast<int>(ClassAdsReward::kLoadAfterShown + 1) * kFps);
    settle();
    ASSERT_TRUE(seeVideoOn());
    click(kSeeVideo);
    // One second into the clip, so the close comes before the reward is earned.
    eng.runFrames(kFps);
    click(kClose);
    settle();
    EXPECT_TRUE(eng.findObjectsOfType<ClassAdsVideo>().empty());
    EXPECT_EQ(balance(), "1000");
}

TEST_F(ShopTest, TheCarouselSnapsAndTheWardrobeTabOpensItsPanel) {
    // Drag one card's width to the left: the next card snaps to the centre.
    input->press(now(), kCarousel);
    // Ten moves of 30 pixels make 300 in all, and the release stays at the last point. Press to
    // release takes 12 frames; the further 60 run below give the card time to snap.
    for (int i = 1; i <= 10; ++i)
        input->moveTo(now() + i, {kCarousel.x - 30.0f * i, kCarousel.y});
    input->release(now() + 11, {kCarousel.x - 300, kCarousel.y});
    eng.runFrames(12 + kFps);
    EXPECT_EQ(centred(), 4);
    EXPECT_NEAR(shop().currentIcon->position().x, 0, 0.05);
    EXPECT_EQ(store.getInt(ClassShopScroll::COINTS), 4);

    // A dialog's lock: the carousel ignores the pointer.
    ClassShopScroll::IsLockMove = true;
    // The same 300 pixels, but to the right: without the lock this drag would move the carousel
    // away from card 4.
    input->press(now(), kCarousel);
    input->moveTo(now() + 5, {kCarousel.x + 300, kCarousel.y});
    input->release(now() + 6, {kCarousel.x + 300, kCarousel.y});
    eng.runFrames(8 + kFps);
    EXPECT_EQ(centred(), 4);
    // The flag is static, so it is cleared before the tab is used rather than left to the
    // destructor.
    ClassShopScroll::IsLockMove = false;

    click(kWardrobeTab);
    eng.runFrames(5);
    EXPECT_EQ(shop().nameOpenMode, ClassShopScroll::WARDROBE);
    EXPECT_FALSE(shop().movePanelCoints->activeSelf());
    EXPECT_EQ(centred(), ClassShopScroll::WARDROBE_DEFAULT);
    EXPECT_EQ(store.getInt(ClassShopScroll::WARDROBE_SELECTED_WAS), 1);
    EXPECT_EQ(store.getString(ClassShopScroll::PREFS_NAME_OPEN), "")
        << "the panel to open is chosen by the scene that sends the player here";
}

TEST_F(ShopTest, ACoinCardSaysWhatItGivesAndATapOnItPlaysTheVideo) {
    auto* card = shop().currentIcon->getComponent<ClassIconButCoins>();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->textName->text, "WATCH A VIDEO");
    EXPECT_EQ(card->textAmount->text, "+1000");
    EXPECT_EQ(card->textAmountBlack->text, "+1000");
    EXPECT_EQ(card->textPrice->text, "FREE");
    auto* pile = part<ClassIconButCoins>("movePanelCoints/icon2");
    ASSERT_NE(pile, nullptr);
    EXPECT_EQ(pile->textName->text, "BAG OF COINS");

    // The card's middle, a tap without a drag: the video plays and pays.
    const engine::Vec2 onCard{640, 420};
    ASSERT_TRUE(seeVideoOn());
    click(onCard);
    ASSERT_EQ(eng.findObjectsOfType<ClassAdsVideo>().size(), 1u) << "the tap plays the video";
    eng.runFrames(static_cast<int>(ClassAdsVideo::kClipSeconds * kFps) + 2);
    settle();
    EXPECT_EQ(balance(), "1000");

    // No video ready yet: the tap is still answered at once, and the price comes back.
    ASSERT_FALSE(seeVideoOn());
    click(onCard);
    EXPECT_TRUE(eng.findObjectsOfType<ClassAdsVideo>().empty());
    EXPECT_EQ(card->textPrice->text, "Loading...");
    eng.runFrames(static_cast<int>(ClassIconButCoins::kBusySeconds * kFps) + 2);
    EXPECT_EQ(card->textPrice->text, "FREE");
    EXPECT_EQ(balance(), "1000");
}
