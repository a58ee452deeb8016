#include "engine/render/Screen.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {
namespace {
int gWidth = 1280;
int gHeight = 720;

// Before the input hook (order -100): the frame's pointer maps through the new layout.
constexpr int kResizeHookOrder = -200;

// The resize listeners of one engine, and the size they were last laid out for.
struct ResizeWatch {
    struct Entry {
        Ref<Component> owner; // turns null with its component: never called after that
        std::function<void()> fn;
        int order;
    };
    std::vector<Entry> entries;
    int w = 0, h = 0;

    void check() {
        if (gWidth == w && gHeight == h) return;
        w = gWidth;
        h = gHeight;
        std::erase_if(entries, [](const Entry& e) { return !e.owner; });
        // A listener may add listeners or destroy objects: work on a copy, check each owner.
        std::vector<Entry> now = entries;
        for (auto& e : now) {
            Component* c = e.owner.get();
            if (c && c->isActiveAndEnabled() && !c->gameObject()->isDestroying()) e.fn();
        }
    }
};
} // namespace

int Screen::width() {
    return gWidth;
}
int Screen::height() {
    return gHeight;
}
void Screen::setSize(int w, int h) {
    if (w > 0) gWidth = w;
    if (h > 0) gHeight = h;
}

void Screen::whenResized(Component& owner, std::function<void()> fn, int order) {
    Engine& e = owner.engine();
    auto* watch = e.service<ResizeWatch>();
    if (!watch) {
        watch = &e.own<ResizeWatch>();
        watch->w = gWidth;
        watch->h = gHeight;
        e.setService<ResizeWatch>(watch);
        e.addHook(
            Phase::Input, [watch] { watch->check(); }, kResizeHookOrder);
    }
    auto& v = watch->entries;
    // Listeners of destroyed components leave here too, so a run that never resizes (a level
    // restarted for hours) keeps only the living ones.
    std::erase_if(v, [](const ResizeWatch::Entry& x) { return !x.owner; });
    auto at = std::upper_bound(v.begin(), v.end(), order,
                               [](int o, const ResizeWatch::Entry& x) { return o < x.order; });
    v.insert(at, ResizeWatch::Entry{Ref<Component>(&owner), std::move(fn), order});
}

} // namespace engine
