#pragma once
// The rewarded video of this machine. A load answers after a short delay (or fails, when
// `fail` is set); showing hands the clip to the game's presenter, which calls `finish` when the
// clip ends (watched) or is closed early (forfeited). Every notification is sent from the
// service's own thread, as a real provider does; a watched clip sends "rewarded" and "closed"
// back to back.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "engine/services/RewardedVideo.h"

namespace engine {

class LocalRewardedVideo : public RewardedVideo {
public:
    static constexpr std::chrono::milliseconds kLoadDelay{1200};

    struct Options {
        bool fail = false; // every load fails
        std::chrono::milliseconds loadDelay = kLoadDelay;
    };

    explicit LocalRewardedVideo(Options options);
    ~LocalRewardedVideo() override;

    void setListener(std::shared_ptr<Listener> listener) override;
    void load(const std::string& adUnit) override;
    bool isLoaded() const override { return loaded_.load(); }
    void show() override;

    // Called on the game's thread by whoever shows the clip: `watched` pays the reward.
    void finish(bool watched);
    void setPresenter(std::function<void()> presenter) { presenter_ = std::move(presenter); }
    void setFail(bool fail) { fail_.store(fail); }
    // Waits until every notification asked for so far has been sent (tests).
    void drain();

    static LocalRewardedVideo* current();

private:
    enum class Job { Load, Reward, Close };
    void run();
    void notify(Job job);

    std::function<void()> presenter_;
    std::atomic<bool> loaded_{false};
    std::atomic<bool> loading_{false};
    std::atomic<bool> fail_;
    std::chrono::milliseconds loadDelay_;

    std::mutex mutex_; // guards the fields below
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    int busy_ = 0;
    bool stop_ = false;
    std::shared_ptr<Listener> listener_;
    std::thread thread_; // last: starts once the rest is built
};

} // namespace engine
