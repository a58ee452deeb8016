#include "game/core/NotificationCenter.h"

#include <algorithm>

NotificationCenter& NotificationCenter::getI() {
    static NotificationCenter* mgr = new NotificationCenter(); // lives for the whole run
    return *mgr;
}

NotificationCenter::List* NotificationCenter::find(std::string_view name) {
    // The same name is often posted many times in a row (pointer events each frame): a
    // one-entry memo, checked by value, saves the hashing. Entries live until a clear.
    if (lastKey_ && lastGeneration_ == generation_ && *lastKey_ == name) return lastList_;
    auto it = callback_storage.find(name);
    if (it == callback_storage.end()) return nullptr;
    lastKey_ = &it->first;
    lastList_ = &it->second;
    lastGeneration_ = generation_;
    return lastList_;
}

void NotificationCenter::addCallback(std::string_view notificationName, const callback& method_in) {
    auto it = callback_storage.find(notificationName);
    if (it == callback_storage.end())
        it = callback_storage.emplace(std::string(notificationName), List{}).first;
    List& list = it->second;
    // Forget listeners whose objects are gone, but never while a post walks a list by
    // position: that would shift the walk.
    if (posting_ == 0) std::erase_if(list, [](const callback& c) { return !c.alive(); });
    if (!method_in.alive()) return;
    if (std::find(list.begin(), list.end(), method_in) != list.end()) return;
    list.push_back(method_in);
}

void NotificationCenter::removeCallback(std::string_view notificationName,
                                        const callback& method_in) {
    List* list = find(notificationName);
    if (!list) return;
    auto it = std::find(list->begin(), list->end(), method_in);
    if (it != list->end()) list->erase(it);
}

void NotificationCenter::postNotification(std::string_view notificationName, Arg arg) {
    List* list = find(notificationName);
    if (!list) return;
    // Map nodes keep their address until the table is cleared, so the list can be held
    // across calls; only a clear (seen through the generation) takes it away.
    const uint64_t gen = generation_;
    // Counted down also when a listener throws, so pruning is not blocked for good.
    struct Depth {
        int& d;
        explicit Depth(int& x) : d(x) { ++d; }
        ~Depth() { --d; }
    } depth(posting_);
    for (size_t i = 0; generation_ == gen && i < list->size(); ++i) {
        const callback& c = (*list)[i];
        if (!c.alive()) continue;
        // Taken out before the call: the listener may append and reallocate the list.
        engine::Object* target = c.target_;
        const callback::Method method = c.method_;
        (target->*method)(arg);
    }
}

void NotificationCenter::clearCallbacks() {
    callback_storage.clear();
    ++generation_;
}

int NotificationCenter::countCallbacks(std::string_view notificationName) const {
    auto it = callback_storage.find(notificationName);
    return it == callback_storage.end() ? -1 : static_cast<int>(it->second.size());
}
