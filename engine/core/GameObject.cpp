#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"

namespace engine {

namespace {
// A copy of a short list taken before hooks run that may change it; the usual few entries
// stay on the stack (objects are switched on and off every frame as they scroll by).
template <class T, size_t N> class Snapshot {
public:
    // Up to N entries go into local_, more into heap_. Only pointers are copied, so the objects
    // behind them must outlive the loop.
    template <class List, class Get> Snapshot(const List& list, Get get) : size_(list.size()) {
        if (size_ > N) {
            heap_.reserve(size_);
            for (auto& x : list)
                heap_.push_back(get(x));
            data_ = heap_.data();
        } else {
            size_t i = 0;
            for (auto& x : list)
                local_[i++] = get(x);
        }
    }
    T* const* begin() const { return data_; }
    T* const* end() const { return data_ + size_; }

private:
    size_t size_;
    T* local_[N];
    // Points into this very object unless heap_ is used, so a snapshot has to stay where it was
    // built.
    T** data_ = local_;
    std::vector<T*> heap_;
};
constexpr size_t kSnapshotSize = 8;
} // namespace

GameObject::~GameObject() {
    // Components go first so their handles turn null while the object is still whole.
    while (!components_.empty())
        components_.pop_back();
}

// Under an inactive parent this only records the wish: activeSelf_ changes, but no hook runs until
// the parent is switched on.
void GameObject::setActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::refreshActive(bool parentActive) {
    bool now = parentActive && activeSelf_;
    // Stopping here also skips the whole subtree, which relies on the children already agreeing
    // with this object's unchanged state.
    if (now == activeInHierarchy_) return;
    // Set before the hooks run, so they already see the new state.
    activeInHierarchy_ = now;
    // Snapshot: a hook may add components.
    Snapshot<Component, kSnapshotSize> comps(components_, [](auto& c) { return c.get(); });
    for (auto* c : comps)
        engine_->componentActivation(c, now);
    Snapshot<GameObject, kSnapshotSize> kids(children_, [](GameObject* g) { return g; });
    // Passes the field rather than `now`, because a component hook above may have switched this
    // object again.
    for (auto* ch : kids)
        ch->refreshActive(activeInHierarchy_);
}

void GameObject::setName(std::string n) {
    if (n == name_) return;
    name_ = std::move(n);
    ++engine_->namesVersion_;
}

// Refuses to go under itself or its own descendant, since a loop would make every walk up the
// parents endless. A null parent makes the object a root.
void GameObject::setParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this || (parent && parent->isChildOf(this))) return;
    // The world pose must be read before the links change, as it depends on the old parent.
    Vec3 wp = position();
    float wr = rotation();
    Vec3 ws = lossyScale();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1, 1, 1);
        // A zero parent scale can't be divided out, so the world value is kept as it is.
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        // For example, world scale 6 under a parent of scale 2 becomes 3, and world rotation 90
        // under a parent turned by 30 becomes 60.
        localScale_ = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
        localRot_ = wr - (parent_ ? parent_->rotation() : 0.0f);
        Vec2 lp = parent_ ? parent_->inverseTransformPoint(wp.xy()) : wp.xy();
        localPos_ = Vec3(lp, wp.z - (parent_ ? parent_->position().z : 0.0f));
    }
    touch();
    ++engine_->hierarchyVersion_;
    // Comes last so that activation hooks find the new parent and placement in place.
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

// Each path part names a direct child, and the first match is taken without going back to try a
// later sibling of the same name. Inactive children are found too; an empty path gives null.
GameObject* GameObject::find(std::string_view path) const {
    const GameObject* cur = this;
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (auto* ch : cur->children_)
            if (ch->name_ == part && !ch->destroying_) {
                next = ch;
                break;
            }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(cur == this ? nullptr : cur);
}

GameObject* GameObject::root() {
    GameObject* o = this;
    while (o->parent_)
        o = o->parent_;
    return o;
}

int GameObject::siblingIndex() const {
    if (!parent_) return 0;
    auto& v = parent_->children_;
    return static_cast<int>(std::find(v.begin(), v.end(), this) - v.begin());
}

// The index counts positions after this object is taken out: in A, B, C, moving A to 1 gives B, A,
// C. Out-of-range values are clamped to the ends.
void GameObject::setSiblingIndex(int index) {
    if (!parent_) return;
    auto& v = parent_->children_;
    std::erase(v, this);
    index = std::clamp(index, 0, static_cast<int>(v.size()));
    v.insert(v.begin() + index, this);
}

// An object does not count as its own child, and a null ancestor gives false.
bool GameObject::isChildOf(const GameObject* ancestor) const {
    for (const GameObject* o = parent_; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

void GameObject::touch() {
    ++transformVersion_;
    if (watchGeneration_ == engine_->watchGeneration_) ++engine_->watchedMoves_;
}

void GameObject::watchTransform() {
    watchGeneration_ = engine_->watchGeneration_;
}

void GameObject::setLocalPosition(Vec3 p) {
    localPos_ = p;
    touch();
}
void GameObject::setLocalRotation(float deg) {
    localRot_ = deg;
    touch();
}
void GameObject::setLocalScale(Vec3 s) {
    localScale_ = s;
    touch();
}
void GameObject::setLocalPositionAndRotation(Vec3 p, float deg) {
    localPos_ = p;
    localRot_ = deg;
    touch();
}

// Scales, turns and shifts, then hands the result to the parent. With scale (2, 3), no turn and
// position (5, 0), the point (1, 1) becomes (2, 3), then (7, 3).
Vec2 GameObject::transformPoint(Vec2 local) const {
    Vec2 p{local.x * localScale_.x, local.y * localScale_.y};
    // Most objects are not turned: no sine and cosine for them on every level of the walk.
    p = (localRot_ == 0 ? p : p.rotated(localRot_)) + localPos_.xy();
    return parent_ ? parent_->transformPoint(p) : p;
}

// Undoes transformPoint in reverse, outermost parent first: (7, 3) goes back to (2, 3), then (1,
// 1). An axis with zero scale is left undivided, so it has no true inverse.
Vec2 GameObject::inverseTransformPoint(Vec2 world) const {
    Vec2 p = parent_ ? parent_->inverseTransformPoint(world) : world;
    p = (p - localPos_.xy()).rotated(-localRot_);
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    return {div(p.x, localScale_.x), div(p.y, localScale_.y)};
}

// Only rotation applies, so scale and position leave the direction's length alone.
Vec2 GameObject::transformDirection(Vec2 local) const {
    return local.rotated(rotation());
}

Vec3 GameObject::position() const {
    if (!parent_) return localPos_;
    Vec2 xy = parent_->transformPoint(localPos_.xy());
    // Depth is a plain sum up the parents; their scale and rotation affect x and y only.
    return Vec3(xy, localPos_.z + parent_->position().z);
}

void GameObject::setPosition(Vec3 p) {
    if (!parent_) {
        localPos_ = p;
    } else {
        Vec2 lp = parent_->inverseTransformPoint(p.xy());
        localPos_ = Vec3(lp, p.z - parent_->position().z);
    }
    touch();
}

// Angles are summed without wrapping, so 270 under a parent at 180 reads as 450.
float GameObject::rotation() const {
    return parent_ ? parent_->rotation() + localRot_ : localRot_;
}

void GameObject::setRotation(float deg) {
    localRot_ = parent_ ? deg - parent_->rotation() : deg;
    touch();
}

// Multiplies axis by axis and ignores rotation between the levels.
Vec3 GameObject::lossyScale() const {
    if (!parent_) return localScale_;
    Vec3 ps = parent_->lossyScale();
    return {ps.x * localScale_.x, ps.y * localScale_.y, ps.z * localScale_.z};
}

// Takes ownership and returns a borrowed pointer. The owner is set before waking so the component
// can reach its object. With runAwake false or the object inactive, it is not woken here.
Component* GameObject::attach(std::unique_ptr<Component> c, bool runAwake) {
    Component* raw = c.get();
    raw->owner_ = this;
    components_.push_back(std::move(c));
    ++componentsVersion_;
    if (runAwake && activeInHierarchy_) engine_->wake(raw);
    return raw;
}

Component* GameObject::getComponentByName(std::string_view typeName) const {
    auto& reg = ComponentRegistry::global();
    // An unregistered name gives null here, which no step of the walk below can equal, so the
    // result is null.
    const ComponentType* want = reg.find(typeName);
    for (auto& c : components_) {
        if (c->flag(Component::kDestroying)) continue;
        const Component& comp = *c; // typeid of a plain reference: clang warns on *unique_ptr
        // Matches the type itself or any registered subclass of it.
        for (const ComponentType* t = reg.find(std::type_index(typeid(comp))); t;
             t = t->base.empty() ? nullptr : reg.find(t->base))
            if (t == want) return c.get();
    }
    return nullptr;
}

void GameObject::sendMessage(std::string_view name, const std::any& arg) {
    // Handles rather than raw pointers, because a receiver may destroy a later component; its
    // handle then turns null and is skipped. Components added meanwhile don't get this message.
    std::vector<Ref<Component>> comps;
    for (auto& c : components_)
        comps.emplace_back(c.get());
    for (auto& c : comps)
        if (c) c->receiveMessage(name, arg);
}

// This object's components hear the message first, then each child's subtree in turn, using the
// children present once its own components have finished.
void GameObject::broadcastMessage(std::string_view name, const std::any& arg) {
    sendMessage(name, arg);
    std::vector<Ref<GameObject>> kids(children_.begin(), children_.end());
    for (auto& k : kids)
        if (k) k->broadcastMessage(name, arg);
}

} // namespace engine
