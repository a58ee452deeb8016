#pragma once
// The components that take one per-frame hook (update, fixedUpdate or lateUpdate), in creation
// order. Only runnable components are in it, so the loop makes no checks of its own; a
// component leaving while the list is walked leaves a hole that is closed after the walk.
#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {

template <class C> class PhaseList {
public:
    template <class Call> void run(Call call) {
        walking_ = true;
        size_t n = items_.size();
        for (size_t i = 0; i < n; ++i) {
            if (i + 8 < n && items_[i + 8]) __builtin_prefetch(items_[i + 8]);
            if (C* c = items_[i]) call(c);
        }
        walking_ = false;
        settle();
    }
    void add(C* c) {
        if (walking_) {
            pending_.push_back(c);
            return;
        }
        insertSorted(c);
    }
    void remove(C* c) {
        if (!pending_.empty()) std::erase(pending_, c);
        // Settled, the list is sorted and has no holes: found by halving, not by a walk.
        auto it = walking_ ? items_.end() : lowerBound(c);
        if (it == items_.end() || *it != c) it = std::find(items_.begin(), items_.end(), c);
        if (it == items_.end()) return;
        if (walking_) {
            *it = nullptr;
            holes_ = true;
        } else {
            items_.erase(it);
        }
    }
    size_t size() const { return items_.size() + pending_.size(); }

private:
    typename std::vector<C*>::iterator lowerBound(C* c) {
        return std::lower_bound(items_.begin(), items_.end(), c,
                                [](C* a, C* b) { return a->instanceId() < b->instanceId(); });
    }
    void insertSorted(C* c) {
        if (items_.empty() || items_.back()->instanceId() < c->instanceId()) {
            items_.push_back(c);
            return;
        }
        items_.insert(lowerBound(c), c);
    }
    void settle() {
        if (holes_) std::erase(items_, nullptr);
        holes_ = false;
        auto p = std::move(pending_);
        pending_.clear();
        for (C* c : p)
            insertSorted(c);
    }

    std::vector<C*> items_;
    std::vector<C*> pending_;
    bool walking_ = false;
    bool holes_ = false;
};

} // namespace engine
