#pragma once
// Base of every behaviour attached to a GameObject. All hooks are empty by default.
#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Pool.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class Engine;
class GameObject;
class Collider;
struct Collision;

using MessageHandler = std::function<void(const std::any&)>;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    static void* operator new(std::size_t size) { return pool::allocate(size); }
    static void operator delete(void* p, std::size_t size) noexcept { pool::release(p, size); }

    GameObject* gameObject() const { return owner_; }
    Engine& engine() const;
    // The registered type name ("Rigidbody2D", "ClassLevelController"), or "" when unregistered.
    const std::string& typeName() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;
    bool hasAwoken() const { return awoken_; }

    // Lifecycle hooks.
    virtual void awake() {}
    virtual void start() {}
    virtual void update() {}
    virtual void fixedUpdate() {}
    virtual void lateUpdate() {}
    virtual void onDestroy() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    // Physics hooks.
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onCollisionStay(const Collision&) {}
    virtual void onCollisionExit(const Collision&) {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    // Pointer over this object's collider.
    virtual void onMouseDown() {}
    virtual void onMouseUp() {}
    virtual void onMouseUpAsButton() {}
    virtual void onMouseEnter() {}
    virtual void onMouseExit() {}
    virtual void onMouseOver() {}
    // Application state.
    virtual void onApplicationFocus(bool focused) {}
    virtual void onApplicationPause(bool paused) {}

    // Messages by name: animation events, delayed calls and tween completions all land here.
    void onMessage(std::string name, MessageHandler handler);
    void onMessage(std::string name, std::function<void()> handler);
    bool handlesMessage(std::string_view name) const;
    // Runs the handler registered under `name`; returns false when there is none.
    bool receiveMessage(std::string_view name, const std::any& arg = {});

    // Delayed calls by name, in game time.
    void invoke(const std::string& name, float delay);
    void invokeRepeating(const std::string& name, float delay, float rate);
    void cancelInvoke(const std::string& name);
    void cancelInvoke(); // all of this component's
    bool isInvoking(const std::string& name) const;

    // Routines owned by this component.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(RoutineHandle& handle);
    void stopAllRoutines();

    // Whether the class overrides the stay hooks (true when not known): physics skips the
    // per-step stay work for pairs that no component listens to.
    bool hearsCollisionStay() const { return !noCollisionStay_; }
    bool hearsTriggerStay() const { return !noTriggerStay_; }

    // Lets the loop skip the per-frame hooks that class T leaves to this base. Called where the
    // concrete type is known (addComponent, the registry); otherwise every hook is called.
    template <class T> void detectHooks() {
        // &T::update names Component::update exactly when no class between declares its own.
        if constexpr (requires { &T::update; })
            noUpdate_ = std::is_same_v<decltype(&T::update), void (Component::*)()>;
        if constexpr (requires { &T::fixedUpdate; })
            noFixedUpdate_ = std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>;
        if constexpr (requires { &T::lateUpdate; })
            noLateUpdate_ = std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>;
        if constexpr (requires { &T::onCollisionStay; })
            noCollisionStay_ = std::is_same_v<decltype(&T::onCollisionStay),
                                              void (Component::*)(const Collision&)>;
        if constexpr (requires { &T::onTriggerStay; })
            noTriggerStay_ =
                std::is_same_v<decltype(&T::onTriggerStay), void (Component::*)(Collider&)>;
    }

private:
    friend class GameObject;
    friend class Engine;
    GameObject* owner_ = nullptr;
    const std::string* typeName_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool noUpdate_ = false;
    bool noFixedUpdate_ = false;
    bool noLateUpdate_ = false;
    bool noCollisionStay_ = false;
    bool noTriggerStay_ = false;
    // Packed so the loop decides with one load whether to call a component.
    enum : uint8_t {
        kStarted = 1,
        kEnableCalled = 2, // onEnable has run and onDisable has not
        kDestroying = 4,
        kOwnerDying = 8,
    };
    uint8_t flags_ = 0;
    bool flag(uint8_t f) const { return (flags_ & f) != 0; }
    bool listed_ = false; // in the engine's per-frame lists
    void setFlag(uint8_t f, bool on);
    bool runnable() const { return (flags_ & 15) == (kStarted | kEnableCalled); }
    std::vector<std::pair<std::string, MessageHandler>> handlers_;
};

} // namespace engine
