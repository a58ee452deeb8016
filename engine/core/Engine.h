#pragma once
// The running game: owns every object, the clock, routines and the frame loop. Modules
// (physics, drawing, audio, input, content) plug into the loop through hooks and are found
// by type through services, so this core knows none of them.
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/PhaseList.h"
#include "engine/core/Random.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"

namespace engine {

// Points of the frame where modules run, in loop order.
enum class Phase {
    Input,       // 1: read the pointer, keys, focus
    PhysicsStep, // 2: inside each physics step, after fixedUpdate: solver and contact callbacks
    Pointer,     // 3: pointer over colliders
    Animate,     // 5: animators and tweens, after routines and delayed calls
    Render,      // 7: world, then canvas
    FrameEnd,    // after 9: scene changes take effect
    Count
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine in use (the most recently made one that still lives).
    static Engine& current();
    static Engine* currentOrNull();

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Random& random() { return random_; }
    Scheduler& scheduler() { return scheduler_; }

    // Objects.
    GameObject* createObject(std::string name = "GameObject", GameObject* parent = nullptr);
    // Deferred: the object leaves at the end of the frame, children first.
    void destroy(GameObject* obj);
    void destroy(Component* c);
    // Destroys every root object (but survivors when asked) and flushes at once.
    void destroyAll(bool keepSurvivors);
    // Runs the deferred destructions now (step 9 of the frame).
    void flushDestroyed();
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    std::vector<GameObject*> roots() const;

    GameObject* find(std::string_view name) const; // active objects only
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    template <class T> std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& o : objects_) {
            if (o->destroying_ || (!includeInactive && !o->activeInHierarchy())) continue;
            for (auto* t : o->getComponents<T>())
                out.push_back(t);
        }
        return out;
    }
    template <class T> T* findObjectOfType() const {
        auto v = findObjectsOfType<T>();
        return v.empty() ? nullptr : v.front();
    }

    // Wakes every component of `root` and its descendants that has not woken yet.
    void awakeTree(GameObject* root);

    // The loop.
    void runFrame(float realDelta);
    void runFrames(int n, float frameTime = 1.0f / 60.0f);
    // Runs frames until `done` is true or `maxFrames` ran; returns whether `done` held.
    bool runUntil(const std::function<bool()>& done, int maxFrames, float frameTime = 1.0f / 60.0f);

    int addHook(Phase phase, std::function<void()> fn, int order = 0);
    void removeHook(int id);

    // Services: one instance per type, owned elsewhere.
    // A slot per type, numbered on first use: components look theirs up on every enable.
    template <class S> void setService(S* s) {
        const size_t i = serviceSlot<std::remove_cv_t<S>>();
        if (services_.size() <= i) services_.resize(i + 1, nullptr);
        services_[i] = s;
    }
    template <class S> S* service() const {
        const size_t i = serviceSlot<std::remove_cv_t<S>>();
        return i < services_.size() ? static_cast<S*>(services_[i]) : nullptr;
    }
    // Owned modules live as long as the engine and go before the objects' memory does.
    template <class M, class... Args> M& own(Args&&... args) {
        auto m = std::make_shared<M>(std::forward<Args>(args)...);
        M& ref = *m;
        owned_.push_back(m);
        return ref;
    }

    // Grows whenever an object moves to another parent (physics re-homes colliders then).
    uint64_t hierarchyVersion() const { return hierarchyVersion_; }
    // Grows whenever a path from one object to another may lead elsewhere: a new parent or a
    // new name. What finds objects by path keeps what it found until this changes.
    uint64_t pathVersion() const { return hierarchyVersion_ + namesVersion_; }
    // Watched transforms: one module (the physics) marks the objects whose transforms it
    // reads (`GameObject::watchTransform`); `watchedMoves` grows whenever the transform of a
    // marked object is set from code, so while it stays the same none of them moved.
    // `unwatchAll` drops every mark at once (before marking anew).
    uint64_t watchedMoves() const { return watchedMoves_; }
    void unwatchAll() { ++watchGeneration_; }

    bool quitRequested() const { return quit_; }
    void requestQuit() { quit_ = true; }

private:
    friend class GameObject;
    friend class Component;
    // Puts a component into or out of the per-frame lists when it becomes runnable or stops.
    void refreshRunnable(Component* c);
    void wake(Component* c);
    void runStarts();
    void runHooks(Phase p);
    void fixedStep();
    void destroyNow(GameObject* obj);
    void componentActivation(Component* c, bool active);

    Time time_;
    Random random_;
    Scheduler scheduler_{time_};
    std::vector<std::unique_ptr<GameObject>> objects_;
    PhaseList<Component> updateList_, fixedList_, lateList_;
    std::vector<std::unique_ptr<Component>> graveyard_;
    std::vector<Component*> startQueue_;
    std::vector<GameObject*> pendingObjects_;
    std::vector<Component*> pendingComponents_;
    struct Hook {
        int id;
        int order;
        std::function<void()> fn;
        bool removed = false;
    };
    // Each hook in memory of its own; while hooks run none is sorted or freed (see addHook).
    std::vector<std::unique_ptr<Hook>> hooks_[static_cast<int>(Phase::Count)];
    int runningHooks_ = 0;
    bool hooksRemoved_ = false;
    bool hooksAdded_ = false;
    void dropRemovedHooks();
    void sortHooks();
    int nextHook_ = 1;
    double accumulator_ = 0;
    bool quit_ = false;
    uint64_t hierarchyVersion_ = 0;
    uint64_t namesVersion_ = 0;
    uint64_t watchedMoves_ = 0;
    uint32_t watchGeneration_ = 1; // objects marked with an older one are not watched
    bool flushing_ = false;
    static size_t nextServiceSlot() {
        static std::atomic<size_t> next{0};
        return next++;
    }
    template <class S> static size_t serviceSlot() {
        static const size_t slot = nextServiceSlot();
        return slot;
    }
    std::vector<void*> services_;
    std::vector<std::shared_ptr<void>> owned_;
    Engine* previous_ = nullptr;
};

} // namespace engine
