/*
 * Runs one worker thread that takes jobs from a queue and turns them into listener calls, while
 * the game's thread queues those jobs through load() and finish(). A clip goes from load() to
 * show() to finish(), the last called by whoever played it. mutex_ is released during each
 * listener call, so a listener can call load() without deadlock.
 */
#include "engine/services/LocalRewardedVideo.h"

#include "engine/core/Log.h"

namespace engine {

LocalRewardedVideo::LocalRewardedVideo(Options options)
    : fail_(options.fail), loadDelay_(options.loadDelay), thread_([this] { run(); }) {}

LocalRewardedVideo::~LocalRewardedVideo() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

LocalRewardedVideo* LocalRewardedVideo::current() {
    return dynamic_cast<LocalRewardedVideo*>(rewardedVideo());
}

void LocalRewardedVideo::setListener(std::shared_ptr<Listener> listener) {
    std::lock_guard lock(mutex_);
    listener_ = std::move(listener);
}

void LocalRewardedVideo::load(const std::string& adUnit) {
    if (loaded_.load() || loading_.exchange(true)) return;
    log::info("rewarded video: loading {}", adUnit);
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(Job::Load);
        ++busy_;
    }
    wake_.notify_all();
}

void LocalRewardedVideo::show() {
    // Taking the flag uses up the clip: a second show() does nothing until another load succeeds.
    if (!loaded_.exchange(false)) return;
    if (presenter_)
        presenter_();
    else
        finish(true); // nobody to show it to: count it as watched
}

void LocalRewardedVideo::finish(bool watched) {
    {
        std::lock_guard lock(mutex_);
        if (watched) {
            jobs_.push_back(Job::Reward);
            ++busy_;
        }
        jobs_.push_back(Job::Close);
        ++busy_;
    }
    wake_.notify_all();
}

void LocalRewardedVideo::drain() {
    std::unique_lock lock(mutex_);
    // busy_ drops only after a listener call returns, so an empty queue is not enough. Called from
    // inside a listener, this would wait on itself.
    wake_.wait(lock, [this] { return busy_ == 0 || stop_; });
}

void LocalRewardedVideo::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
        if (stop_) return;
        Job job = jobs_.front();
        jobs_.pop_front();
        if (job == Job::Load) {
            // The "network": a stop during the wait ends the thread at once.
            if (wake_.wait_for(lock, loadDelay_, [this] { return stop_; })) return;
        }
        lock.unlock();
        notify(job);
        lock.lock();
        --busy_;
        wake_.notify_all();
    }
}

void LocalRewardedVideo::notify(Job job) {
    std::shared_ptr<Listener> l;
    {
        std::lock_guard lock(mutex_);
        l = listener_;
    }
    switch (job) {
    case Job::Load: {
        const bool ok = !fail_.load();
        // Both flags are settled before the listener hears, so isLoaded() already holds the answer
        // and a failed load can be asked for again.
        loaded_.store(ok);
        loading_.store(false);
        if (l) ok ? l->onLoaded() : l->onFailedToLoad();
        break;
    }
    case Job::Reward:
        if (l) l->onRewarded();
        break;
    case Job::Close:
        if (l) l->onClosed();
        break;
    }
}

} // namespace engine
