#pragma once
// A scene object: name, tag, active flag, transform in a parent/child hierarchy, components.
#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Engine;

class GameObject : public Object {
public:
    ~GameObject() override;

    Engine& engine() const { return *engine_; }

    const std::string& name() const { return name_; }
    void setName(std::string n);
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    bool compareTag(std::string_view t) const { return tag_ == t; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool on);

    // Survives scene changes (only meaningful on root objects).
    bool survivesSceneChange() const { return survives_; }
    void setSurvivesSceneChange(bool on) { survives_ = on; }
    bool isDestroying() const { return destroying_; }

    // Hierarchy.
    GameObject* parent() const { return parent_; }
    void setParent(GameObject* parent, bool worldPositionStays = true);
    const std::vector<GameObject*>& children() const { return children_; }
    size_t childCount() const { return children_.size(); }
    GameObject* child(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
    // Finds a descendant by path "A/B/C" of child names (first match at each level).
    GameObject* find(std::string_view path) const;
    GameObject* root();
    int siblingIndex() const;
    void setSiblingIndex(int index);
    bool isChildOf(const GameObject* ancestor) const;

    // Transform. Rotation is in degrees about the view axis, counter-clockwise.
    Vec3 localPosition() const { return localPos_; }
    void setLocalPosition(Vec3 p);
    float localRotation() const { return localRot_; }
    void setLocalRotation(float deg);
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s);

    Vec3 position() const;
    void setPosition(Vec3 p);
    float rotation() const;
    void setRotation(float deg);
    Vec3 lossyScale() const;
    void setLocalPositionAndRotation(Vec3 p, float deg);

    Vec2 transformPoint(Vec2 local) const;
    Vec2 inverseTransformPoint(Vec2 world) const;
    Vec2 transformDirection(Vec2 local) const; // rotation only
    Vec2 right() const { return transformDirection({1, 0}); }
    Vec2 up() const { return transformDirection({0, 1}); }
    void translate(Vec3 d) { setPosition(position() + d); }
    // Grows whenever this object's own transform is set from code (physics reads it).
    uint32_t transformVersion() const { return transformVersion_; }
    // Counts this object's transform writes into the engine's `watchedMoves` until the next
    // `Engine::unwatchAll`.
    void watchTransform();

    // Components.
    template <class T, class... Args> T* addComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        raw->template detectHooks<T>();
        attach(std::move(c), true);
        return raw;
    }
    // Adds without running awake (loaders set fields first, then wake the whole tree).
    Component* attach(std::unique_ptr<Component> c, bool runAwake);
    template <class T> T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->flag(Component::kDestroying))
                return t;
        return nullptr;
    }
    template <class T> std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->flag(Component::kDestroying))
                out.push_back(t);
        return out;
    }
    template <class T> T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (auto* ch : children_)
            if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T> T* getComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    Component* getComponentByName(std::string_view typeName) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Grows whenever a component is added to or removed from this object.
    uint32_t componentsVersion() const { return componentsVersion_; }

    // Runs the handler `name` on every component of this object that has one.
    void sendMessage(std::string_view name, const std::any& arg = {});
    // The same on this object and all its descendants.
    void broadcastMessage(std::string_view name, const std::any& arg = {});

private:
    friend class Engine;
    GameObject(Engine& e, std::string name) : engine_(&e), name_(std::move(name)) {}
    template <class T> void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto* t : getComponents<T>())
            out.push_back(t);
        for (auto* ch : children_)
            ch->collectInChildren<T>(out, includeInactive);
    }
    void refreshActive(bool parentActive);
    void touch();

    Engine* engine_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool survives_ = false;
    bool destroying_ = false;
    uint32_t componentsVersion_ = 0; // next to destroying_: physics reads both per contact
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    Vec3 localPos_;
    float localRot_ = 0;
    Vec3 localScale_{1, 1, 1};
    uint32_t transformVersion_ = 0;
    uint32_t watchGeneration_ = 0; // watched while it is the engine's
    std::vector<std::unique_ptr<Component>> components_;
};

} // namespace engine
