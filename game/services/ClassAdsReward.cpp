/*
 * Keeps one rewarded video loaded and pays for watched ones. init leads through initAds to
 * loadAds, which asks the service for a video. The service's answers arrive as flags that
 * lateUpdate turns into readiness, coins, music and the next delayed load. IsAdsReadyToShow is the
 * shared sign that a video can be offered, and ShowVideoAd clears it.
 */
#include "game/services/ClassAdsReward.h"

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/services/RewardedVideo.h"
#include "game/menus/UiSounds.h"
#include "game/progress/ClassCoins.h"
#include "game/services/Constants.h"
#include "game/text_sound/ClassMusic.h"

TD_COMPONENT(ClassAdsReward, Component) {
    f.field("soundMoney", &ClassAdsReward::soundMoney);
}

namespace {

// Runs on the service's thread: records, nothing more.
struct FlagListener : engine::RewardedVideo::Listener {
    // Shares ownership of the flags, so a report that arrives after the component is gone still
    // writes to live memory.
    explicit FlagListener(std::shared_ptr<ClassAdsReward::Flags> f) : flags(std::move(f)) {}
    void onLoaded() override { flags->isAdLoadedHandle.store(true); }
    void onFailedToLoad() override { flags->isLoadFailedHandle.store(true); }
    void onRewarded() override { flags->isAdRewardedHandle.store(true); }
    void onClosed() override { flags->isAdClosedHandle.store(true); }
    std::shared_ptr<ClassAdsReward::Flags> flags;
};

} // namespace

ClassAdsReward* ClassAdsReward::Instance() {
    if (auto* m = m_Instance.get()) return m;
    engine::Engine* eng = engine::Engine::currentOrNull();
    if (!eng) return nullptr;
    auto* obj = eng->createObject("ClassAdsReward");
    obj->setSurvivesSceneChange(true);
    return obj->addComponent<ClassAdsReward>();
}

void ClassAdsReward::awake() {
    m_Instance = this;
    IsAdsReadyToShow = false;
    ui_sounds::orDefault(soundMoney, kSoundMoney);
    audioSource = gameObject()->addComponent<engine::AudioSource>();
    onMessage("loadAds", [this] { loadAds(); });
}

// Detaches the listener before dropping the service pointer. The static state is reset only if
// this component is still the registered one.
void ClassAdsReward::onDestroy() {
    if (rewardBasedVideo) rewardBasedVideo->setListener(nullptr);
    rewardBasedVideo = nullptr;
    if (m_Instance.get() == this) {
        m_Instance.reset();
        IsAdsReadyToShow = false;
    }
}

void ClassAdsReward::init() {
    if (isFirstLoadWas || isInitWas) return;
    isInitWas = true;
    initAds();
}

void ClassAdsReward::initAds() {
    if (isFirstLoadWas) return;
    cancelInvoke();
    rewardBasedVideo = engine::rewardedVideo();
    // isFirstLoadWas stays false here, so a direct initAds call can try again, while init will not
    // because isInitWas is already set.
    if (!rewardBasedVideo) {
        engine::log::info("rewarded video: no advertising service; no video will be offered");
        return;
    }
    rewardBasedVideo->setListener(std::make_shared<FlagListener>(flags));
    loadAds();
    isFirstLoadWas = true;
}

void ClassAdsReward::loadAds() {
    // Drops any delayed load still waiting, so that a direct call is not followed by a second
    // request.
    cancelInvoke();
    if (!rewardBasedVideo) return;
    if (rewardBasedVideo->isLoaded()) {
        IsAdsReadyToShow = true;
        return;
    }
    isPressSkip = false;
    IsAdsReadyToShow = false;
    rewardBasedVideo->load(Constants::rewarded_ad_unit);
}

// exchange reads and clears a flag in one step, so a report landing in between is not lost. Only
// one branch runs a frame, the others keeping their flags: if closed and rewarded are both set,
// this frame resumes the music and the next adds the 1000 coins. Both schedule loadAds, and the
// first to run cancels what is still pending.
void ClassAdsReward::lateUpdate() {
    if (flags->isLoadFailedHandle.exchange(false)) {
        isPressSkip = false;
        IsAdsReadyToShow = false;
        invoke("loadAds", kLoadAfterFail);
    } else if (flags->isAdLoadedHandle.exchange(false)) {
        IsAdsReadyToShow = true;
    } else if (flags->isAdClosedHandle.exchange(false)) {
        IsAdsReadyToShow = false;
        ClassMusic::ResumeMusic();
        invoke("loadAds", kLoadAfterShown);
    } else if (flags->isAdRewardedHandle.exchange(false)) {
        IsAdsReadyToShow = false;
        ClassCoins::Instance()->addCoins(kCoinsForVideo);
        if (auto* src = audioSource.get(); src && !soundMoney.empty())
            ui_sounds::play(src, soundMoney, 1);
        invoke("loadAds", kLoadAfterShown);
    }
}

void ClassAdsReward::ShowVideoAd(bool isSkip) {
    if (!rewardBasedVideo) return;
    if (rewardBasedVideo->isLoaded()) {
        isPressSkip = isSkip;
        // The closed branch of lateUpdate is what resumes the music.
        ClassMusic::PauseMusic();
        rewardBasedVideo->show();
    }
    IsAdsReadyToShow = false;
}
