#pragma once
// Weak handles to scene objects and components: a Ref turns null when its target is destroyed.
#include <cstdint>
#include <memory>

#include "engine/core/Assert.h"

namespace engine {

struct LifeToken {
    bool alive = true;
};

// Base of everything a Ref can point at. The token outlives the object so a handle can
// always ask whether its target is still there.
class Object {
public:
    Object() : token_(std::make_shared<LifeToken>()), id_(nextId_++) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { token_->alive = false; }

    const std::shared_ptr<LifeToken>& lifeToken() const { return token_; }
    uint64_t instanceId() const { return id_; }

protected:
    friend class Engine;
    void markDead() { token_->alive = false; }

private:
    std::shared_ptr<LifeToken> token_;
    uint64_t id_;
    static inline uint64_t nextId_ = 1;
};

template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p), token_(p ? p->lifeToken() : nullptr) {}
    template <class U> Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}

    T* get() const { return token_ && token_->alive ? ptr_ : nullptr; }
    // Reaching through a handle whose object is gone is the caller's fault: test it first.
    T* operator->() const {
        TD_ASSERT(get(), "reached through a handle whose object is gone");
        return get();
    }
    T& operator*() const {
        TD_ASSERT(get(), "reached through a handle whose object is gone");
        return *get();
    }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() {
        ptr_ = nullptr;
        token_.reset();
    }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<LifeToken> token_;
};

} // namespace engine
