#pragma once
// Tunable fields and the component registry. Every component class lists its fields once,
// next to its declaration; templates, scenes, tests and tools all go through that list.
//
//   TD_COMPONENT(ClassPlank, ClassDestroyObjects) {
//       f.field("timeWaitDestroy", &ClassPlank::timeWaitDestroy);
//   }
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

enum class FieldType {
    Bool,
    Int,
    Float,
    Text,
    Vec2,
    Vec3,
    Color,
    ObjectRef,
    ComponentRef,
    Template,
    Sprite,
    Clip,
    Font,
    AnimClip,
    List
};
const char* fieldTypeName(FieldType t);

// A resource named by its path under content/ ("Sounds/Level/Фон/musGame"). The module
// that loads that kind of resource resolves and caches it; `cache` keeps what it found.
template <FieldType K> struct AssetRef {
    std::string path;
    mutable std::shared_ptr<void> cache;
    bool empty() const { return path.empty(); }
    bool operator==(const AssetRef& o) const { return path == o.path; }
};
using TemplateRef = AssetRef<FieldType::Template>;
using SpriteRef = AssetRef<FieldType::Sprite>;
using ClipRef = AssetRef<FieldType::Clip>;
using FontRef = AssetRef<FieldType::Font>;
using AnimClipRef = AssetRef<FieldType::AnimClip>;

// A value as loaders hand it over. Asset fields take text (the path); reference fields take
// the target object (a component reference picks the right component on it).
struct FieldValue {
    using List = std::vector<FieldValue>;
    std::variant<std::monostate, bool, int, float, std::string, Vec2, Vec3, Color, GameObject*,
                 List>
        v;
    FieldValue() = default;
    template <class T> FieldValue(T x) : v(std::move(x)) {}
};

struct FieldInfo {
    std::string name;
    FieldType type;
    FieldType elementType = FieldType::Bool; // for lists
    std::string refType;                     // component type name for component references
    // Empty string when the value was taken; otherwise what was wrong with it.
    std::function<std::string(Component&, const FieldValue&)> set;
    std::function<FieldValue(const Component&)> get;
};

namespace detail {
template <class T> struct FieldTraits;
template <> struct FieldTraits<bool> { static constexpr FieldType type = FieldType::Bool; };
template <> struct FieldTraits<int> { static constexpr FieldType type = FieldType::Int; };
template <> struct FieldTraits<float> { static constexpr FieldType type = FieldType::Float; };
template <> struct FieldTraits<std::string> { static constexpr FieldType type = FieldType::Text; };
template <> struct FieldTraits<Vec2> { static constexpr FieldType type = FieldType::Vec2; };
template <> struct FieldTraits<Vec3> { static constexpr FieldType type = FieldType::Vec3; };
template <> struct FieldTraits<Color> { static constexpr FieldType type = FieldType::Color; };
template <FieldType K> struct FieldTraits<AssetRef<K>> { static constexpr FieldType type = K; };
template <class T> struct FieldTraits<Ref<T>> {
    static constexpr FieldType type =
        std::is_same_v<T, GameObject> ? FieldType::ObjectRef : FieldType::ComponentRef;
};
template <class T> struct FieldTraits<std::vector<T>> {
    static constexpr FieldType type = FieldType::List;
};

template <class T> struct IsVector : std::false_type {};
template <class T> struct IsVector<std::vector<T>> : std::true_type { using Element = T; };
template <class T> struct IsRef : std::false_type {};
template <class T> struct IsRef<Ref<T>> : std::true_type { using Target = T; };

std::string componentTypeNameOf(std::type_index t);

// Converts a loader value into a member; returns an error text or "".
template <class T> std::string assign(T& out, const FieldValue& in) {
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string> ||
                  std::is_same_v<T, Vec3> || std::is_same_v<T, Color>) {
        if (auto* p = std::get_if<T>(&in.v)) {
            out = *p;
            return {};
        }
        if constexpr (std::is_same_v<T, Vec3>)
            if (auto* p = std::get_if<Vec2>(&in.v)) {
                out = Vec3(*p, 0);
                return {};
            }
        return std::string("expected ") + fieldTypeName(FieldTraits<T>::type);
    } else if constexpr (std::is_same_v<T, int>) {
        if (auto* p = std::get_if<int>(&in.v)) {
            out = *p;
            return {};
        }
        return "expected int";
    } else if constexpr (std::is_same_v<T, float>) {
        if (auto* p = std::get_if<float>(&in.v)) {
            out = *p;
            return {};
        }
        if (auto* p = std::get_if<int>(&in.v)) {
            out = static_cast<float>(*p);
            return {};
        }
        return "expected float";
    } else if constexpr (std::is_same_v<T, Vec2>) {
        if (auto* p = std::get_if<Vec2>(&in.v)) {
            out = *p;
            return {};
        }
        return "expected vec2";
    } else if constexpr (IsRef<T>::value) {
        using Target = typename IsRef<T>::Target;
        if (std::holds_alternative<std::monostate>(in.v)) {
            out = T();
            return {};
        }
        auto* p = std::get_if<GameObject*>(&in.v);
        if (!p) return "expected an object reference";
        if (!*p) {
            out = T();
            return {};
        }
        if constexpr (std::is_same_v<Target, GameObject>) {
            out = T(*p);
        } else {
            auto* c = (*p)->getComponent<Target>();
            if (!c)
                return "object \"" + (*p)->name() + "\" has no " +
                       componentTypeNameOf(std::type_index(typeid(Target)));
            out = T(c);
        }
        return {};
    } else if constexpr (IsVector<T>::value) {
        auto* p = std::get_if<FieldValue::List>(&in.v);
        if (!p) return "expected a list";
        T tmp;
        tmp.resize(p->size());
        for (size_t i = 0; i < p->size(); ++i) {
            std::string err = assign(tmp[i], (*p)[i]);
            if (!err.empty()) return "element " + std::to_string(i) + ": " + err;
        }
        out = std::move(tmp);
        return {};
    } else {
        // AssetRef
        if (auto* p = std::get_if<std::string>(&in.v)) {
            out.path = *p;
            out.cache.reset();
            return {};
        }
        return std::string("expected a ") + fieldTypeName(FieldTraits<T>::type) + " path";
    }
}

template <class T> FieldValue read(const T& in) {
    if constexpr (IsRef<T>::value) {
        if constexpr (std::is_same_v<typename IsRef<T>::Target, GameObject>)
            return FieldValue(in.get());
        else
            return FieldValue(in ? in->gameObject() : static_cast<GameObject*>(nullptr));
    } else if constexpr (IsVector<T>::value) {
        FieldValue::List l;
        for (auto& e : in)
            l.push_back(read(e));
        return FieldValue(std::move(l));
    } else if constexpr (requires { in.path; }) {
        return FieldValue(in.path);
    } else {
        return FieldValue(in);
    }
}
} // namespace detail

template <class C> class FieldBuilder {
public:
    explicit FieldBuilder(std::vector<FieldInfo>& out) : out_(out) {}

    template <class M, class Owner> FieldBuilder& field(std::string name, M Owner::*member) {
        static_assert(std::is_base_of_v<Owner, C>, "field of an unrelated class");
        FieldInfo f;
        f.name = std::move(name);
        f.type = detail::FieldTraits<M>::type;
        if constexpr (detail::IsVector<M>::value) {
            using E = typename detail::IsVector<M>::Element;
            f.elementType = detail::FieldTraits<E>::type;
            if constexpr (detail::IsRef<E>::value)
                f.refType = detail::componentTypeNameOf(
                    std::type_index(typeid(typename detail::IsRef<E>::Target)));
        }
        if constexpr (detail::IsRef<M>::value)
            f.refType = detail::componentTypeNameOf(
                std::type_index(typeid(typename detail::IsRef<M>::Target)));
        f.set = [member](Component& c, const FieldValue& v) {
            return detail::assign(static_cast<C&>(c).*member, v);
        };
        f.get = [member](const Component& c) {
            return detail::read(static_cast<const C&>(c).*member);
        };
        // A later entry of the same name (a subclass re-listing a field) wins.
        for (auto& e : out_)
            if (e.name == f.name) {
                e = std::move(f);
                return *this;
            }
        out_.push_back(std::move(f));
        return *this;
    }

private:
    std::vector<FieldInfo>& out_;
};

struct ComponentType {
    std::string name;
    std::string base; // registered base type name, or ""
    std::type_index type = std::type_index(typeid(void));
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> ownFields;
};

class ComponentRegistry {
public:
    static ComponentRegistry& global();

    template <class C>
    bool add(std::string name, std::string base, void (*describe)(FieldBuilder<C>&)) {
        ComponentType t;
        t.name = std::move(name);
        t.base = std::move(base);
        t.type = std::type_index(typeid(C));
        if constexpr (std::is_default_constructible_v<C> && !std::is_abstract_v<C>)
            t.create = [] {
                auto c = std::make_unique<C>();
                c->template detectHooks<C>();
                return std::unique_ptr<Component>(std::move(c));
            };
        FieldBuilder<C> b(t.ownFields);
        if (describe) describe(b);
        addType(std::move(t));
        return true;
    }

    const ComponentType* find(std::string_view name) const;
    const ComponentType* find(std::type_index type) const;
    // Own fields after those of every registered base; a subclass entry replaces a base one.
    std::vector<const FieldInfo*> fields(std::string_view name) const;
    const FieldInfo* field(std::string_view type, std::string_view field) const;
    // Creates a component by type name; null for an unknown or abstract type.
    std::unique_ptr<Component> create(std::string_view name) const;
    // Sets a field by name; returns "" or an error naming the type and the field.
    std::string setField(Component& c, std::string_view field, const FieldValue& v) const;
    std::vector<std::string> typeNames() const;

private:
    void addType(ComponentType t);
    std::unordered_map<std::string, ComponentType> byName_;
    std::unordered_map<std::type_index, std::string> byType_;
};

} // namespace engine

#define TD_COMPONENT_IMPL(Type, BaseName, Id)                                                      \
    static void Id##_describe(::engine::FieldBuilder<Type>& f);                                    \
    [[maybe_unused]] static const bool Id##_registered =                                           \
        ::engine::ComponentRegistry::global().add<Type>(#Type, BaseName, &Id##_describe);          \
    static void Id##_describe([[maybe_unused]] ::engine::FieldBuilder<Type>& f)

// Registers `Type` under its own name with the fields listed in the body that follows.
// `Base` is the registered base whose fields it inherits, or `Component`.
#define TD_COMPONENT(Type, Base) TD_COMPONENT_IMPL(Type, #Base, td_reg_##Type)
