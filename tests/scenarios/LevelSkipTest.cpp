// The level's skip buttons on a real level with the local video service: the orange skip button
// is there only while a video is ready (its texts, arrow and picture go with it), the plain one
// always, and the HUD's video button can be pressed only then; a tap on the orange one passes
// the level as skipped, and "next" on the level-complete panel brings the selector up with the
// following level opened and current.
#include <chrono>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Screen.h"
#include "engine/services/LocalGameService.h"
#include "engine/services/LocalRewardedVideo.h"
#include "engine/store/Prefs.h"
#include "engine/ui/UI.h"
#include "game/core/AutoFade.h"
#include "game/core/ClassLevelController.h"
#include "game/core/NotificationCenter.h"
#include "game/progress/ClassLevelMenu.h"
#include "game/progress/ClassSliderCompleteLevel.h"
#include "game/progress/ClassSliderPause.h"
#include "game/services/ClassAchievements.h"
#include "game/services/ClassAdsReward.h"
#include "game/services/ClassShowAdsButton.h"
#include "game/services/ServicesSetup.h"
#include "tests/scenarios/LevelRig.h"

namespace {

constexpr int kLevel = 4; // past the first levels and even: skip and video buttons all shown
constexpr int kFps = 60;

struct LevelSkipTest : scenario::LevelRig {
    LevelSkipTest() {
        ClassAchievements::ResetForTests();
        ClassAdsReward::IsAdsReadyToShow = false;
        engine::LocalGameService::Options go;
        engine::LocalRewardedVideo::Options vo;
        vo.fail = true;
        vo.loadDelay = std::chrono::milliseconds(1);
        ServicesSetup::InstallLocal(eng, go, vo);
        engine::scenes().reloadBuildList();
    }
    engine::LocalRewardedVideo& video() { return *engine::LocalRewardedVideo::current(); }
    uint64_t frame() const { return eng.time().frameCount; }
    // Lets the service's thread answer, then the game see it.
    void settle() {
        video().drain();
        eng.runFrames(2);
    }
    void loadLevel() {
        ASSERT_TRUE(engine::scenes().loadSceneNow(kLevel));
        // The selector sets the manager up before any level is played.
        ClassAdsReward::Instance()->init();
        eng.runFrames(5);
        settle();
        ASSERT_NE(ClassLevelMenu::m_Instance.get(), nullptr);
    }
    engine::GameObject* hud(const std::string& path) {
        return ClassLevelMenu::m_Instance->gameObject()->find("Canvas/" + path);
    }
    engine::Vec2 centre(engine::GameObject* o) {
        return o->getComponent<engine::UIRect>()->screenRect().center();
    }
    // The button a tap at the centre of `o` would press.
    engine::GameObject* buttonUnder(engine::GameObject* o) {
        engine::UIGraphic* g = engine::CanvasSystem::get().hit(centre(o));
        auto* b = g ? g->gameObject()->getComponentInParent<engine::UIButton>() : nullptr;
        return b ? b->gameObject() : nullptr;
    }
    void tap(engine::GameObject* o) {
        const engine::Vec2 p = centre(o);
        input->press(frame() + 1, p).release(frame() + 2, p);
        eng.runFrames(3);
    }
    // What a player sees of the orange skip button.
    struct SkipLooks {
        bool interactable, picture, text, text2, arrow;
    };
    SkipLooks skipLooks() {
        engine::GameObject* b = hud("butSkip");
        return {b->getComponent<engine::UIButton>()->interactable,
                b->getComponent<engine::UIImage>()->enabled(), b->find("Text")->activeSelf(),
                b->find("Text2")->activeSelf(), b->find("arrow")->activeSelf()};
    }
    void expectSkipShown(bool on) {
        EXPECT_EQ(hud("butAds")->getComponent<engine::UIButton>()->interactable, on)
            << "the video button";
        const SkipLooks s = skipLooks();
        EXPECT_EQ(s.interactable, on);
        EXPECT_EQ(s.picture, on);
        EXPECT_EQ(s.text, on);
        EXPECT_EQ(s.text2, on);
        EXPECT_EQ(s.arrow, on);
    }
};

} // namespace

TEST_F(LevelSkipTest, TheOrangeSkipButtonFollowsTheVideoAndThePlainOneStays) {
    loadLevel();
    engine::GameObject* skip = hud("butSkip");
    engine::GameObject* plain = hud("butSkipNoAds");
    ASSERT_NE(skip, nullptr);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(skip->getComponent<ClassButSkip>(), nullptr);
    ASSERT_NE(plain->getComponent<ClassSkipWithNoAds>(), nullptr);
    EXPECT_TRUE(skip->activeInHierarchy());
    EXPECT_TRUE(plain->activeInHierarchy());
    EXPECT_TRUE(hud("butAds")->activeInHierarchy()) << "an even level shows the video button";

    {
        SCOPED_TRACE("the load failed");
        EXPECT_FALSE(ClassAdsReward::IsAdsReadyToShow);
        expectSkipShown(false);
        EXPECT_TRUE(plain->getComponent<engine::UIButton>()->interactable);
        EXPECT_EQ(buttonUnder(skip), plain) << "the plain button takes the taps";
    }
    // The retry after 40 seconds finds a video.
    video().setFail(false);
    eng.runFrames(static_cast<int>(ClassAdsReward::kLoadAfterFail + 1) * kFps);
    settle();
    {
        SCOPED_TRACE("a video is ready");
        EXPECT_TRUE(ClassAdsReward::IsAdsReadyToShow);
        expectSkipShown(true);
        EXPECT_EQ(buttonUnder(skip), skip) << "the orange button lies over the plain one";
    }
    // The video goes (shown from the shop button, say) and the next load fails: hidden again.
    video().setFail(true);
    ClassAdsReward::Instance()->ShowVideoAd(false);
    eng.runFrames(2);
    {
        SCOPED_TRACE("the video was taken");
        expectSkipShown(false);
        EXPECT_TRUE(plain->activeInHierarchy());
    }
}

TEST_F(LevelSkipTest, ATapOnTheSkipButtonPassesTheLevelAndNextOpensTheFollowingOne) {
    video().setFail(false);
    loadLevel();
    ASSERT_TRUE(skipLooks().interactable);
    ASSERT_EQ(buttonUnder(hud("butSkip")), hud("butSkip"));
    engine::Ref<ClassLevelController> level(ClassLevelController::LevelController.get());
    ASSERT_TRUE(level);

    tap(hud("butSkip"));
    const std::string n = std::to_string(kLevel);
    EXPECT_EQ(engine::prefs().getInt("PassedLevel" + n), 1);
    EXPECT_EQ(engine::prefs().getInt("NoSkipLevel" + n), 0) << "passed by a skip";
    EXPECT_EQ(engine::prefs().getInt("NumLevelReadyForOpen"), kLevel + 1);
    ASSERT_TRUE(until([] { return ClassSliderPause::SliderPause.get() != nullptr; }, 10))
        << "the level-complete panel comes at once, without the win's wait";
    auto* done = dynamic_cast<ClassSliderCompleteLevel*>(ClassSliderPause::SliderPause.get());
    ASSERT_NE(done, nullptr);
    ASSERT_TRUE(until([&] { return done->isAllowClickNext; }, 60));

    tap(done->butNext.get());
    ASSERT_TRUE(until([&] { return !level; }, 60)) << "the level is left";
    ASSERT_TRUE(until([] { return engine::scenes().activeSceneName() == "Selector_1"; }, 60));
    EXPECT_EQ(engine::prefs().getInt("NumCurrentLevel"), kLevel) << "the level just played";
    // The selector opens the following level with its animation and makes it current.
    ASSERT_TRUE(
        until([] { return engine::prefs().getInt("NumCurrentLevel") == kLevel + 1; }, 10 * kFps));
    EXPECT_EQ(engine::prefs().getInt("NumLevelReadyForOpen"), 0);
}

TEST_F(LevelSkipTest, ThePlainSkipButtonPassesTheLevelWithoutAVideo) {
    loadLevel();
    ASSERT_FALSE(ClassAdsReward::IsAdsReadyToShow);
    // The orange button is hidden, so the tap lands on the plain one under it.
    ASSERT_EQ(buttonUnder(hud("butSkip")), hud("butSkipNoAds"));
    tap(hud("butSkip"));
    EXPECT_EQ(engine::prefs().getInt("PassedLevel" + std::to_string(kLevel)), 1);
    EXPECT_EQ(engine::prefs().getInt("NoSkipLevel" + std::to_string(kLevel)), 0);
    EXPECT_TRUE(until([] { return ClassSliderPause::SliderPause.get() != nullptr; }, 10));
}
