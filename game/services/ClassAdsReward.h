#pragma once
// The rewarded-video manager: one per run, on an object that survives scene changes. It asks
// for a video once set up and again after each showing or failed load. The service reports
// from its own thread; those reports only set the flags below, and the late step acts on them
// here, on the game's thread, one a frame.
#include <atomic>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "game/menus/UiSounds.h"

namespace engine {
class AudioSource;
class RewardedVideo;
} // namespace engine

class ClassAdsReward : public engine::Component {
public:
    static constexpr int kCoinsForVideo = 1000;
    static constexpr float kLoadAfterFail = 40;  // seconds
    static constexpr float kLoadAfterShown = 20; // seconds
    static constexpr const char* kSoundMoney = ui_sounds::kCoins;

    // The only state shared with the service's thread.
    struct Flags {
        std::atomic<bool> isLoadFailedHandle{false};
        std::atomic<bool> isAdLoadedHandle{false};
        std::atomic<bool> isAdClosedHandle{false};
        std::atomic<bool> isAdRewardedHandle{false};
    };

    static inline engine::Ref<ClassAdsReward> m_Instance;
    static inline bool IsAdsReadyToShow = false;

    // The manager, made on first use.
    static ClassAdsReward* Instance();

    void awake() override;
    void lateUpdate() override;
    void onDestroy() override;

    // Subscribes to the service and asks for the first video; runs once a run.
    void init();
    void initAds();
    void loadAds();
    void ShowVideoAd(bool isSkip = false);

    std::shared_ptr<Flags> flags = std::make_shared<Flags>();
    engine::RewardedVideo* rewardBasedVideo = nullptr;
    bool isInitWas = false;
    bool isFirstLoadWas = false;
    bool isPressSkip = false;
    engine::ClipRef soundMoney;
    engine::Ref<engine::AudioSource> audioSource;
};
