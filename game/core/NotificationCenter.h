#pragma once
// The game's one publish/subscribe bus. Synchronous, in order of registration. A post walks
// the listener list by position and re-reads it at every step, so a listener that removes
// itself makes the next one move into its place and miss this post: game code relies on it.
//
//   NotificationCenter::getI().addCallback(Egg::EGG_DIE,
//       NotificationCenter::callback(this, &ClassLevelController::eggDiead));
//
// The bus holds only a weak handle to each target: a listener whose component was destroyed
// without removing itself keeps its place in the list (positions do not shift) but is never
// called, so nothing ever runs on freed memory.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"

class NotificationCenter {
public:
    // The one argument of an event: usually the poster's scene object, sometimes a
    // component; may be null.
    using Arg = engine::Object*;

    // A bound method: a target object and one of its methods taking Arg. Equal when target and
    // method are the same, so a callback built anew removes the one registered earlier.
    // 64 bytes: a power of two keeps the walk's per-step length check a shift.
    class alignas(64) callback {
    public:
        callback() = default;
        template <class T> callback(T* target, void (T::*method)(Arg)) {
            static_assert(std::is_base_of_v<engine::Object, T>,
                          "a bus listener must be a component or scene object");
            if (!target) return;
            target_ = target;
            // Held as a method of the common base; it is only ever called on `target`,
            // whose class has it.
            method_ = static_cast<Method>(method);
            token_ = target->lifeToken();
        }

        bool operator==(const callback& o) const {
            return token_ == o.token_ && method_ == o.method_;
        }
        // The target still exists.
        bool alive() const { return token_ && token_->alive; }
        void operator()(Arg arg) const {
            if (alive()) (target_->*method_)(arg);
        }

    private:
        friend class NotificationCenter;
        using Method = void (engine::Object::*)(Arg);
        engine::Object* target_ = nullptr;
        Method method_ = nullptr;
        // Identity and liveness of the target; unique per object, never reused.
        std::shared_ptr<engine::LifeToken> token_;
    };

    static NotificationCenter& getI();

    void addCallback(std::string_view notificationName, const callback& method_in);
    void removeCallback(std::string_view notificationName, const callback& method_in);
    void postNotification(std::string_view notificationName, Arg arg = nullptr);
    void clearCallbacks();

    // For tests and tools: listeners stored under a name (dead ones included); -1 when the
    // name never entered the table.
    int countCallbacks(std::string_view notificationName) const;

private:
    NotificationCenter() = default;
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using List = std::vector<callback>;
    List* find(std::string_view name);

    std::unordered_map<std::string, List, Hash, std::equal_to<>> callback_storage;
    uint64_t generation_ = 0; // grows at each clear: a post in progress ends
    const std::string* lastKey_ = nullptr;
    List* lastList_ = nullptr;
    uint64_t lastGeneration_ = 0;
    int posting_ = 0; // depth of nested posts
};
