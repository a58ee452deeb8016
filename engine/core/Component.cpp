/*
 * Keeps a component's state flags and forwards its delayed calls and routines to the engine's
 * scheduler. Flag changes go through setFlag, which also keeps the engine's per-frame lists in
 * step. Named messages are held in a small list on the component itself and searched in order.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

// Writing flags_ directly would leave the per-frame lists stale. With kStarted and kEnableCalled
// set the flags are 3 and the component is runnable; adding kDestroying makes 7, so it is delisted
// at once.
void Component::setFlag(uint8_t f, bool on) {
    flags_ = on ? (flags_ | f) : (flags_ & ~f);
    if (owner_ && runnable() != listed_) owner_->engine().refreshRunnable(this);
}

Engine& Component::engine() const {
    return owner_->engine();
}

// The registry is searched by the object's dynamic type and the found name is cached by pointer.
// An unregistered type caches nothing and is searched for again on the next call.
const std::string& Component::typeName() const {
    static const std::string kNone;
    if (!typeName_) {
        if (auto* t = ComponentRegistry::global().find(std::type_index(typeid(*this))))
            const_cast<Component*>(this)->typeName_ = &t->name;
    }
    return typeName_ ? *typeName_ : kNone;
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->activeInHierarchy();
}

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Before awake, or while the object is inactive, only enabled_ changes; Engine::wake and
    // componentActivation read it later and call onEnable then.
    if (!owner_ || !owner_->activeInHierarchy() || !awoken_ || flag(kDestroying)) return;
    if (on && !flag(kEnableCalled)) {
        setFlag(kEnableCalled, true);
        onEnable();
        // A component may be queued twice this way; runStarts skips one that already has kStarted.
        if (!flag(kStarted)) engine().startQueue_.push_back(this);
    } else if (!on && flag(kEnableCalled)) {
        setFlag(kEnableCalled, false);
        onDisable();
    }
}

// One handler is kept per name, so registering a name again replaces the earlier handler.
void Component::onMessage(std::string name, MessageHandler handler) {
    for (auto& [n, h] : handlers_)
        if (n == name) {
            h = std::move(handler);
            return;
        }
    handlers_.emplace_back(std::move(name), std::move(handler));
}

void Component::onMessage(std::string name, std::function<void()> handler) {
    onMessage(std::move(name), MessageHandler([h = std::move(handler)](const std::any&) { h(); }));
}

bool Component::handlesMessage(std::string_view name) const {
    for (auto& [n, h] : handlers_)
        if (n == name) return true;
    return false;
}

bool Component::receiveMessage(std::string_view name, const std::any& arg) {
    for (auto& [n, h] : handlers_)
        if (n == name) {
            // Copy: the handler may replace itself.
            MessageHandler fn = h;
            fn(arg);
            // Returning straight after the call matters: the handler may have added others and
            // reallocated handlers_, so the loop must not go on.
            return true;
        }
    return false;
}

void Component::invoke(const std::string& name, float delay) {
    engine().scheduler().invoke(*this, name, delay, -1.0f);
}

void Component::invokeRepeating(const std::string& name, float delay, float rate) {
    engine().scheduler().invoke(*this, name, delay, rate);
}

void Component::cancelInvoke(const std::string& name) {
    engine().scheduler().cancelInvoke(*this, &name);
}

void Component::cancelInvoke() {
    // A null name means every delayed call of this component, where the overload above passes one
    // name.
    engine().scheduler().cancelInvoke(*this, nullptr);
}

bool Component::isInvoking(const std::string& name) const {
    // owner_ is tested first because engine() dereferences it.
    return owner_ && engine().scheduler().isInvoking(*this, name);
}

RoutineHandle Component::startRoutine(Routine routine) {
    // Only the object's activity counts, not enabled_: a disabled component on an active object
    // can still start a routine.
    if (!owner_ || !owner_->activeInHierarchy() || flag(kDestroying)) {
        log::warn("routine not started: \"{}\" is inactive", owner_ ? owner_->name() : "?");
        return {};
    }
    return engine().scheduler().start(*this, std::move(routine));
}

void Component::stopRoutine(RoutineHandle& handle) {
    if (owner_) engine().scheduler().stop(handle);
    // The caller's handle is reset even when there is no owner to reach the scheduler through.
    handle = {};
}

void Component::stopAllRoutines() {
    if (owner_) engine().scheduler().stopAll(*this);
}

} // namespace engine
