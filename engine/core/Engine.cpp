#include "engine/core/Engine.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Log.h"

namespace engine {

namespace {
Engine* gCurrent = nullptr;
}

Engine::Engine() : previous_(gCurrent) {
    gCurrent = this;
}

// gCurrent is put back last, so onDestroy hooks can still reach this engine through current() if
// it was the current one. Nested engines restore each other properly when destroyed in reverse
// order of creation.
Engine::~Engine() {
    destroyAll(false);
    // Emptied after the objects, so what it holds still exists while their onDisable and onDestroy
    // run.
    owned_.clear();
    if (gCurrent == this) gCurrent = previous_;
}

Engine& Engine::current() {
    return *gCurrent;
}
Engine* Engine::currentOrNull() {
    return gCurrent;
}

GameObject* Engine::createObject(std::string name, GameObject* parent) {
    auto obj = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
    GameObject* raw = obj.get();
    objects_.push_back(std::move(obj));
    if (parent) raw->setParent(parent, false);
    return raw;
}

// Reached from Component::setFlag when runnable() and listed_ disagree. The no-hook flags must not
// change while a component is listed, since removal consults the same flags as adding did.
void Engine::refreshRunnable(Component* c) {
    bool now = c->runnable();
    if (now == c->listed_) return;
    c->listed_ = now;
    if (now) {
        if (!c->noUpdate_) updateList_.add(c);
        if (!c->noFixedUpdate_) fixedList_.add(c);
        if (!c->noLateUpdate_) lateList_.add(c);
    } else {
        if (!c->noUpdate_) updateList_.remove(c);
        if (!c->noFixedUpdate_) fixedList_.remove(c);
        if (!c->noLateUpdate_) lateList_.remove(c);
    }
}

void Engine::wake(Component* c) {
    if (c->awoken_ || c->flag(Component::kDestroying)) return;
    // Set before awake() so that a nested wake of the same component returns at once.
    c->awoken_ = true;
    c->awake();
    // Tested after awake(), which may have disabled or destroyed the component, or run onEnable
    // already by switching it off and on again.
    if (c->enabled_ && c->owner_->activeInHierarchy() && !c->flag(Component::kEnableCalled) &&
        !c->flag(Component::kDestroying)) {
        c->setFlag(Component::kEnableCalled, true);
        c->onEnable();
    }
    // Queued even when disabled. If it is still disabled when runStarts comes, it is dropped
    // there, and setEnabled queues it again later.
    startQueue_.push_back(c);
}

// Wakes a parent's components before its children's. Both lists are copied because awake() may add
// components or children, which would break iteration over the originals.
void Engine::awakeTree(GameObject* root) {
    if (!root || !root->activeInHierarchy()) return;
    std::vector<Component*> comps;
    for (auto& c : root->components_)
        comps.push_back(c.get());
    for (auto* c : comps)
        wake(c);
    std::vector<GameObject*> kids = root->children_;
    for (auto* k : kids)
        awakeTree(k);
}

// Carries a change of the object's activity to one component. A component first activated here
// goes through wake, which runs awake before onEnable; one already awake gets just onEnable, and
// another place in the start queue if it never started.
void Engine::componentActivation(Component* c, bool active) {
    if (c->flag(Component::kDestroying)) return;
    if (active) {
        if (!c->awoken_) {
            wake(c);
        } else if (c->enabled_ && !c->flag(Component::kEnableCalled)) {
            c->setFlag(Component::kEnableCalled, true);
            c->onEnable();
            if (!c->flag(Component::kStarted)) startQueue_.push_back(c);
        }
    } else {
        if (c->flag(Component::kEnableCalled)) {
            c->setFlag(Component::kEnableCalled, false);
            c->onDisable();
        }
        // Deactivation ends routines and delayed calls for good, unlike setEnabled(false), which
        // leaves them running.
        scheduler_.stopAll(*c);
        scheduler_.cancelInvoke(*c, nullptr);
    }
}

// Marks the whole subtree but queues just its top, as destroyNow descends by itself. Setting
// kOwnerDying takes running components off the per-frame lists immediately, since flags 3 become
// 11, while onDisable and onDestroy wait for the flush.
void Engine::destroy(GameObject* obj) {
    if (!obj || obj->destroying_) return;
    std::vector<GameObject*> stack{obj};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->destroying_ = true;
        for (auto& c : o->components_)
            c->setFlag(Component::kOwnerDying, true);
        for (auto* ch : o->children_)
            stack.push_back(ch);
    }
    pendingObjects_.push_back(obj);
}

void Engine::destroy(Component* c) {
    if (!c || c->flag(Component::kDestroying)) return;
    // Guards against queueing the same component twice and stops its per-frame hooks from here on.
    c->setFlag(Component::kDestroying, true);
    pendingComponents_.push_back(c);
}

void Engine::destroyAll(bool keepSurvivors) {
    for (auto* r : roots())
        if (!keepSurvivors || !r->survivesSceneChange()) destroy(r);
    // When called from a hook inside a running flush this returns at once, and the outer flush
    // loop picks up the newly queued objects.
    flushDestroyed();
}

std::vector<GameObject*> Engine::roots() const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (!o->parent_) out.push_back(o.get());
    return out;
}

void Engine::destroyNow(GameObject* obj) {
    // Children go first, and from a copy, because each one erases itself from obj->children_ as it
    // is torn down.
    std::vector<GameObject*> kids = obj->children_;
    for (auto* k : kids)
        destroyNow(k);
    std::vector<Component*> comps;
    for (auto& c : obj->components_)
        comps.push_back(c.get());
    for (auto* c : comps) {
        // onDisable comes before onDestroy and runs only to balance an earlier onEnable; a
        // component that never woke gets neither.
        if (c->flag(Component::kEnableCalled)) {
            c->setFlag(Component::kEnableCalled, false);
            c->onDisable();
        }
        c->setFlag(Component::kDestroying, true);
        if (c->awoken_) c->onDestroy();
        scheduler_.stopAll(*c);
        scheduler_.cancelInvoke(*c, nullptr);
        c->markDead();
    }
    if (obj->parent_) std::erase(obj->parent_->children_, obj);
    obj->parent_ = nullptr;
    // Only marks the object dead. Its memory, with that of its components, stays until
    // flushDestroyed erases it from objects_.
    obj->markDead();
}

void Engine::flushDestroyed() {
    if (flushing_) return;
    flushing_ = true;
    bool any = false;
    // Closing hooks may destroy more, so passes repeat until both queues are empty. Each pass
    // moves the queues out first, which lets hooks append without disturbing the loop.
    while (!pendingObjects_.empty() || !pendingComponents_.empty()) {
        any = true;
        auto comps = std::move(pendingComponents_);
        pendingComponents_.clear();
        for (auto* c : comps) {
            GameObject* o = c->owner_;
            // If the object died earlier in this flush, destroyNow has already closed this
            // component.
            if (!o || !o->lifeToken()->alive) continue;
            if (c->flag(Component::kEnableCalled)) {
                c->setFlag(Component::kEnableCalled, false);
                c->onDisable();
            }
            if (c->awoken_) c->onDestroy();
            scheduler_.stopAll(*c);
            scheduler_.cancelInvoke(*c, nullptr);
            c->markDead();
            auto& v = o->components_;
            auto it = std::find_if(v.begin(), v.end(), [c](auto& p) { return p.get() == c; });
            if (it != v.end()) {
                // Parked rather than freed, because startQueue_ may still point to it.
                graveyard_.push_back(std::move(*it));
                v.erase(it);
                ++o->componentsVersion_;
            }
        }
        auto objs = std::move(pendingObjects_);
        pendingObjects_.clear();
        // A child and its parent can both be queued; whichever comes second is already dead if the
        // parent went first, and is skipped.
        for (auto* o : objs)
            if (o->lifeToken()->alive) destroyNow(o);
    }
    if (any) {
        // Forget the dead before their memory goes.
        auto dead = [](Component* c) { return !c->lifeToken()->alive; };
        // The test reads each component's life token, so it has to run while both parked
        // components and those of dead objects are still allocated.
        std::erase_if(startQueue_, dead);
        graveyard_.clear();
        std::erase_if(objects_,
                      [](const std::unique_ptr<GameObject>& o) { return !o->lifeToken()->alive; });
    }
    flushing_ = false;
}

// Linear scan in creation order, so the oldest match wins. Inactive objects and those awaiting
// destruction are not found.
GameObject* Engine::find(std::string_view name) const {
    for (auto& o : objects_)
        if (o->name_ == name && o->activeInHierarchy_ && !o->destroying_) return o.get();
    return nullptr;
}

GameObject* Engine::findWithTag(std::string_view tag) const {
    for (auto& o : objects_)
        if (o->tag_ == tag && o->activeInHierarchy_ && !o->destroying_) return o.get();
    return nullptr;
}

std::vector<GameObject*> Engine::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (o->tag_ == tag && o->activeInHierarchy_ && !o->destroying_) out.push_back(o.get());
    return out;
}

int Engine::addHook(Phase phase, std::function<void()> fn, int order) {
    auto& v = hooks_[static_cast<int>(phase)];
    int id = nextHook_++;
    v.push_back(std::make_unique<Hook>(Hook{id, order, std::move(fn)}));
    // While hooks run the lists keep their order (a running walk goes by index); the new hook
    // takes its place when they end and runs from the next pass.
    if (runningHooks_)
        hooksAdded_ = true;
    else
        sortHooks();
    return id;
}

void Engine::sortHooks() {
    hooksAdded_ = false;
    for (auto& v : hooks_)
        std::stable_sort(v.begin(), v.end(),
                         [](const std::unique_ptr<Hook>& a, const std::unique_ptr<Hook>& b) {
                             return a->order < b->order;
                         });
}

void Engine::removeHook(int id) {
    for (auto& v : hooks_)
        for (auto& h : v)
            if (h->id == id) h->removed = true;
    // While hooks run, the removed one (perhaps the one running) stays in memory until they end.
    if (!runningHooks_)
        dropRemovedHooks();
    else
        hooksRemoved_ = true;
}

void Engine::dropRemovedHooks() {
    hooksRemoved_ = false;
    for (auto& v : hooks_)
        std::erase_if(v, [](const std::unique_ptr<Hook>& h) { return h->removed; });
}

void Engine::runHooks(Phase p) {
    auto& v = hooks_[static_cast<int>(p)];
    ++runningHooks_;
    const size_t count = v.size();
    for (size_t i = 0; i < count; ++i)
        if (Hook* h = v[i].get(); !h->removed) h->fn();
    if (--runningHooks_ == 0) {
        if (hooksRemoved_) dropRemovedHooks();
        if (hooksAdded_) sortHooks();
    }
}

void Engine::runStarts() {
    // Components made during a start are started in the same pass.
    for (size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i];
        // Covers components destroyed, switched off or started since they were queued. One that is
        // merely inactive leaves the queue too, and is queued again when it is next enabled or
        // activated.
        if (!c->lifeToken()->alive || c->flag(Component::kStarted) ||
            c->flag(Component::kDestroying) || !c->isActiveAndEnabled())
            continue;
        // Set before start(), this lists the component, so one started in runFrame gets its first
        // update in the same frame.
        c->setFlag(Component::kStarted, true);
        c->start();
    }
    startQueue_.clear();
}

// Pending starts come first so that start() precedes a component's first fixedUpdate. The step
// count and fixedTime advance after the physics hooks, so fixedUpdate sees the time at which its
// step begins.
void Engine::fixedStep() {
    time_.inFixedStep = true;
    runStarts();
    fixedList_.run([](Component* c) { c->fixedUpdate(); });
    runHooks(Phase::PhysicsStep);
    ++time_.fixedStepCount;
    time_.fixedTime += time_.fixedDeltaTime;
    scheduler_.afterFixedStep();
    time_.inFixedStep = false;
}

void Engine::runFrame(float realDelta) {
    if (realDelta < 0) realDelta = 0;
    ++time_.frameCount;
    time_.unscaledDeltaTime = realDelta;
    time_.deltaTime = realDelta * time_.timeScale;
    time_.unscaledTime += realDelta;
    time_.time += time_.deltaTime;

    // 1. input
    runHooks(Phase::Input);

    // 2. physics steps
    accumulator_ += static_cast<double>(time_.deltaTime);
    const double step = time_.fixedDeltaTime;
    int steps = 0;
    const bool budgeted = time_.stepBudget > 0; // the clock is read only with a budget
    const auto stepsBegan =
        budgeted ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point();
    bool overBudget = false;
    while (step > 0 && accumulator_ + 1e-7 >= step && steps < time_.maxStepsPerFrame &&
           !overBudget && !quitRequested()) {
        fixedStep();
        accumulator_ -= step;
        ++steps;
        overBudget =
            budgeted &&
            std::chrono::duration<double>(std::chrono::steady_clock::now() - stepsBegan).count() >=
                time_.stepBudget;
    }
    // A frame too long for the step limit or the budget drops all it still owes rather than
    // spiral: a remainder kept from it (even the part below a step, which rounding can bring to
    // a whole step) would make the next frame longer too.
    if (steps == time_.maxStepsPerFrame || overBudget || accumulator_ < 0) accumulator_ = 0;

    // 3. pointer over colliders
    runHooks(Phase::Pointer);

    // 4. start, update
    runStarts();
    updateList_.run([](Component* c) { c->update(); });

    // 5. delayed calls and routines, animators, tweens
    scheduler_.framePhase();
    runHooks(Phase::Animate);

    // 6. late update
    lateList_.run([](Component* c) { c->lateUpdate(); });

    // 7. render
    runHooks(Phase::Render);

    // 8. end of frame
    scheduler_.endOfFrame();

    // 9. destruction
    flushDestroyed();

    runHooks(Phase::FrameEnd);
}

void Engine::runFrames(int n, float frameTime) {
    // quit_ is looked at between frames, so a frame in which quitting is requested still runs
    // through to its end.
    for (int i = 0; i < n && !quit_; ++i)
        runFrame(frameTime);
}

// done is tested before each frame and once more after the last, so success on the final frame
// counts, and maxFrames of 0 just reports done().
bool Engine::runUntil(const std::function<bool()>& done, int maxFrames, float frameTime) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        runFrame(frameTime);
    }
    return done();
}

} // namespace engine
