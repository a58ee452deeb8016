#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace engine {

struct Scheduler::Entry {
    uint64_t id = 0;
    Ref<Component> owner;
    const Component* key = nullptr;
    Routine::Handle handle;
    uint64_t parent = 0;
    uint64_t waitingChild = 0;
    bool finished = false;
};

namespace {
thread_local Scheduler* tCurrent = nullptr;
}

Scheduler* Scheduler::current() {
    return tCurrent;
}

Scheduler::Scheduler(const Time& time) : time_(time) {}

Scheduler::~Scheduler() {
    for (auto& e : entries_)
        if (e->handle) e->handle.destroy();
}

RoutineHandle Scheduler::start(Component& owner, Routine routine) {
    auto h = routine.release();
    if (!h) return {};
    auto e = std::make_unique<Entry>();
    e->id = nextId_++;
    e->owner = Ref<Component>(&owner);
    e->key = &owner;
    e->handle = h;
    Entry& ref = *e;
    entries_.push_back(std::move(e));
    uint64_t id = ref.id;
    resume(ref);
    sweep();
    return isRunning(RoutineHandle{id}) ? RoutineHandle{id} : RoutineHandle{};
}

uint64_t Scheduler::adoptChild(Routine::Handle child) {
    auto e = std::make_unique<Entry>();
    e->id = nextId_++;
    Entry* parent = running_;
    if (parent) {
        e->owner = parent->owner;
        e->key = parent->key;
        e->parent = parent->id;
    }
    e->handle = child;
    Entry& ref = *e;
    entries_.push_back(std::move(e));
    resume(ref);
    if (ref.finished) return 0;
    // Set only now, so a child that ends during its first run never resumes a parent that is
    // still inside its own suspension.
    if (parent) parent->waitingChild = ref.id;
    return ref.id;
}

bool Routine::ChildAwaiter::await_ready() {
    return !child;
}

void Routine::ChildAwaiter::await_suspend(Handle parent) {
    Scheduler* s = Scheduler::current();
    parent.promise().wait = WaitState{};
    id = s ? s->adoptChild(child) : 0;
    child = {};
    if (id == 0) {
        // Finished at once: the parent goes on in the next frame's update phase.
        parent.promise().wait.kind = WaitKind::Frame;
        parent.promise().wait.issuedFrame = s ? s->time().frameCount - 1 : 0;
    }
}

void Scheduler::resume(Entry& e) {
    if (e.finished) return;
    if (!e.owner) {
        e.finished = true;
        return;
    }
    Entry* prev = running_;
    Scheduler* prevCurrent = tCurrent;
    running_ = &e;
    tCurrent = this;
    ++depth_;
    e.handle.promise().wait.kind = WaitKind::None;
    e.waitingChild = 0;
    e.handle.resume();
    --depth_;
    running_ = prev;
    tCurrent = prevCurrent;
    if (e.handle.done()) {
        e.finished = true;
        if (auto err = e.handle.promise().error) {
            try {
                std::rethrow_exception(err);
            } catch (const std::exception& ex) {
                log::error("routine of {} ended by an exception: {}",
                           e.owner ? e.owner->typeName() : std::string("?"), ex.what());
            } catch (...) {
                log::error("routine ended by an unknown exception");
            }
        }
        if (e.parent) {
            for (size_t i = 0; i < entries_.size(); ++i) {
                Entry& p = *entries_[i];
                if (p.id == e.parent && !p.finished && p.waitingChild == e.id) {
                    resume(p);
                    break;
                }
            }
        }
    }
}

void Scheduler::stop(RoutineHandle handle) {
    if (!handle) return;
    for (auto& e : entries_) {
        if (e->id == handle.id && !e->finished) {
            e->finished = true;
            if (e->waitingChild) stop(RoutineHandle{e->waitingChild});
            break;
        }
    }
    if (depth_ == 0) sweep();
}

void Scheduler::stopAll(const Component& owner) {
    for (auto& e : entries_)
        if (e->key == &owner) e->finished = true;
    if (depth_ == 0) sweep();
}

bool Scheduler::isRunning(RoutineHandle handle) const {
    if (!handle) return false;
    for (auto& e : entries_)
        if (e->id == handle.id) return !e->finished;
    return false;
}

size_t Scheduler::count() const {
    return std::count_if(entries_.begin(), entries_.end(), [](auto& e) { return !e->finished; });
}

void Scheduler::sweep() {
    if (depth_ != 0) return;
    auto it = std::remove_if(entries_.begin(), entries_.end(), [](std::unique_ptr<Entry>& e) {
        if (!e->finished && e->owner) return false;
        if (e->handle) e->handle.destroy();
        return true;
    });
    entries_.erase(it, entries_.end());
}

void Scheduler::resumeWhere(bool (*ready)(const Entry&, const Time&)) {
    // Decide who is due before resuming anyone: a routine that waits again during this pass
    // waits for the next one.
    std::vector<uint64_t> due;
    for (auto& e : entries_)
        if (!e->finished && e->waitingChild == 0 && ready(*e, time_)) due.push_back(e->id);
    for (uint64_t id : due) {
        for (size_t i = 0; i < entries_.size(); ++i) {
            if (entries_[i]->id == id) {
                resume(*entries_[i]);
                break;
            }
        }
    }
    sweep();
}

void Scheduler::afterFixedStep() {
    resumeWhere([](const Entry& e, const Time& t) {
        const WaitState& w = e.handle.promise().wait;
        return w.kind == WaitKind::FixedStep && t.fixedStepCount > w.issuedStep;
    });
}

void Scheduler::framePhase() {
    resumeWhere([](const Entry& e, const Time& t) {
        const WaitState& w = e.handle.promise().wait;
        switch (w.kind) {
        case WaitKind::Frame:
            return t.frameCount > w.issuedFrame;
        case WaitKind::Seconds:
            return t.frameCount > w.issuedFrame && t.time >= w.until;
        case WaitKind::RealSeconds:
            return t.frameCount > w.issuedFrame && t.unscaledTime >= w.until;
        case WaitKind::Until:
            return w.predicate && w.predicate();
        default:
            return false;
        }
    });

    size_t n = invokes_.size();
    for (size_t i = 0; i < n; ++i) {
        if (invokes_[i].cancelled) continue;
        if (!invokes_[i].owner) {
            invokes_[i].cancelled = true;
            continue;
        }
        if (!(time_.frameCount > invokes_[i].issuedFrame && time_.time >= invokes_[i].due))
            continue;
        Ref<Component> owner = invokes_[i].owner;
        std::string name = invokes_[i].name;
        if (invokes_[i].rate >= 0) {
            invokes_[i].due += std::max(invokes_[i].rate, 1e-4f);
        } else {
            invokes_[i].cancelled = true;
        }
        owner->receiveMessage(name); // may add or cancel invocations
    }
    std::erase_if(invokes_, [](const Invocation& v) { return v.cancelled || !v.owner; });
}

void Scheduler::endOfFrame() {
    resumeWhere([](const Entry& e, const Time&) {
        return e.handle.promise().wait.kind == WaitKind::EndOfFrame;
    });
}

void Scheduler::invoke(Component& owner, const std::string& name, float delay, float rate) {
    invokes_.push_back(Invocation{Ref<Component>(&owner), &owner, name, time_.time + delay, rate,
                                  time_.frameCount});
}

void Scheduler::cancelInvoke(const Component& owner, const std::string* name) {
    for (auto& v : invokes_)
        if (v.key == &owner && (!name || v.name == *name)) v.cancelled = true;
}

bool Scheduler::isInvoking(const Component& owner, const std::string& name) const {
    for (auto& v : invokes_)
        if (v.key == &owner && !v.cancelled && v.name == name && v.owner) return true;
    return false;
}

namespace wait {

void Awaiter::await_suspend(Routine::Handle h) {
    WaitState s = state;
    if (Scheduler* sch = Scheduler::current()) {
        const Time& t = sch->time();
        s.issuedFrame = t.frameCount;
        s.issuedStep = t.fixedStepCount;
        if (s.kind == WaitKind::Seconds) s.until = t.time + s.until;
        if (s.kind == WaitKind::RealSeconds) s.until = t.unscaledTime + s.until;
    }
    h.promise().wait = std::move(s);
}

void UntilAwaiter::await_suspend(Routine::Handle h) {
    WaitState s;
    s.kind = WaitKind::Until;
    s.predicate = std::move(predicate);
    h.promise().wait = std::move(s);
}

Awaiter frame() {
    return {WaitState{WaitKind::Frame}};
}
Awaiter fixedStep() {
    return {WaitState{WaitKind::FixedStep}};
}
Awaiter seconds(float s) {
    return {WaitState{WaitKind::Seconds, s}};
}
Awaiter realSeconds(float s) {
    return {WaitState{WaitKind::RealSeconds, s}};
}
Awaiter endOfFrame() {
    return {WaitState{WaitKind::EndOfFrame}};
}
UntilAwaiter until(std::function<bool()> predicate) {
    return {std::move(predicate)};
}

} // namespace wait
} // namespace engine
