#pragma once
// Keeps every running routine and delayed call, and resumes them at their points of the frame.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

namespace engine {

class Component;

class Scheduler {
public:
    explicit Scheduler(const Time& time);
    ~Scheduler();

    RoutineHandle start(Component& owner, Routine routine);
    void stop(RoutineHandle handle);
    void stopAll(const Component& owner);
    bool isRunning(RoutineHandle handle) const;
    size_t count() const;

    void invoke(Component& owner, const std::string& name, float delay, float rate);
    void cancelInvoke(const Component& owner, const std::string* name);
    bool isInvoking(const Component& owner, const std::string& name) const;

    // Resume points of the loop.
    void afterFixedStep();
    void framePhase(); // frame, seconds, realSeconds, until; then due delayed calls
    void endOfFrame();

    // Used by the awaiters: the routine being resumed right now.
    struct Entry;
    static Scheduler* current();
    uint64_t adoptChild(Routine::Handle child);
    const Time& time() const { return time_; }

private:
    void resume(Entry& e);
    void resumeWhere(bool (*ready)(const Entry&, const Time&));
    void sweep();

    const Time& time_;
    std::vector<std::unique_ptr<Entry>> entries_;
    struct Invocation {
        Ref<Component> owner;
        const Component* key;
        std::string name;
        double due;
        float rate; // < 0: once
        uint64_t issuedFrame;
        bool cancelled = false;
    };
    std::vector<Invocation> invokes_;
    Entry* running_ = nullptr;
    uint64_t nextId_ = 1;
    int depth_ = 0;
};

} // namespace engine
