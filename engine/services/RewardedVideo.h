#pragma once
// An advertising service's rewarded video: load one, ask whether one is loaded, show it. Its
// notifications come from a thread of the service's own, at any time: a listener must only
// record them (atomically) and act on the game's thread.
#include <memory>
#include <string>

namespace engine {

class Engine;

class RewardedVideo {
public:
    struct Listener {
        virtual ~Listener() = default;
        virtual void onLoaded() = 0;
        virtual void onFailedToLoad() = 0;
        virtual void onRewarded() = 0;
        virtual void onClosed() = 0;
    };

    virtual ~RewardedVideo() = default;
    // Shared so that a notification under way never reaches a listener that is gone.
    virtual void setListener(std::shared_ptr<Listener> listener) = 0;
    virtual void load(const std::string& adUnit) = 0;
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;

    static RewardedVideo& install(Engine& engine, std::unique_ptr<RewardedVideo> v);
};

// The current engine's rewarded video, or null when none was installed.
RewardedVideo* rewardedVideo();

} // namespace engine
