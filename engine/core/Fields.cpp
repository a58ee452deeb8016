/*
 * Keeps the table of component types through which components are built and their fields set by
 * name. Each type is stored under its name, and a second map leads from the C++ type to that name,
 * so both lookups end at the same record. A record lists only its own fields; inherited ones are
 * gathered on request by following base names upwards. Setting a value finds the field through the
 * component's type name, then runs that field's setter.
 */
#include "engine/core/Fields.h"

#include <algorithm>

namespace engine {

const char* fieldTypeName(FieldType t) {
    switch (t) {
    case FieldType::Bool:
        return "bool";
    case FieldType::Int:
        return "int";
    case FieldType::Float:
        return "float";
    case FieldType::Text:
        return "text";
    case FieldType::Vec2:
        return "vec2";
    case FieldType::Vec3:
        return "vec3";
    case FieldType::Color:
        return "colour";
    case FieldType::ObjectRef:
        return "object reference";
    case FieldType::ComponentRef:
        return "component reference";
    case FieldType::Template:
        return "template";
    case FieldType::Sprite:
        return "sprite";
    case FieldType::Clip:
        return "clip";
    case FieldType::Font:
        return "font";
    case FieldType::AnimClip:
        return "animation clip";
    case FieldType::List:
        return "list";
    }
    return "?";
}

// Built on first use, so static registrations in other source files can reach it whatever order
// their initialisers run in.
ComponentRegistry& ComponentRegistry::global() {
    static ComponentRegistry r;
    return r;
}

namespace detail {
// Only a type registered by the time of the call gets its readable name; otherwise the result is
// the raw typeid name, whose spelling depends on the compiler.
std::string componentTypeNameOf(std::type_index t) {
    if (auto* ct = ComponentRegistry::global().find(t)) return ct->name;
    return t.name();
}
} // namespace detail

void ComponentRegistry::addType(ComponentType t) {
    // An empty base marks the top of a chain and ends the walks over it.
    if (t.base == "Component") t.base.clear();
    byType_[t.type] = t.name;
    // The key is copied because t itself is moved into the map; registering a name again replaces
    // its record.
    std::string name = t.name;
    byName_[name] = std::move(t);
}

const ComponentType* ComponentRegistry::find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : &it->second;
}

const ComponentType* ComponentRegistry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : find(it->second);
}

std::vector<const FieldInfo*> ComponentRegistry::fields(std::string_view name) const {
    std::vector<const ComponentType*> chain;
    // The cap of 32 ends the walk even if base names form a loop.
    for (const ComponentType* t = find(name); t && chain.size() < 32;
         t = t->base.empty() ? nullptr : find(t->base))
        chain.push_back(t);
    std::vector<const FieldInfo*> out;
    // Goes from the topmost base down: a base with a, b and a subclass with b, c give a, the
    // subclass's b, then c.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        for (auto& f : (*it)->ownFields) {
            auto same = std::find_if(out.begin(), out.end(),
                                     [&](const FieldInfo* e) { return e->name == f.name; });
            if (same != out.end())
                *same = &f;
            else
                out.push_back(&f);
        }
    }
    return out;
}

const FieldInfo* ComponentRegistry::field(std::string_view type, std::string_view field) const {
    for (auto* f : fields(type))
        if (f->name == field) return f;
    return nullptr;
}

std::unique_ptr<Component> ComponentRegistry::create(std::string_view name) const {
    auto* t = find(name);
    if (!t || !t->create) return nullptr;
    return t->create();
}

// Nothing is thrown for a bad name or value; the caller has to check the returned text.
std::string ComponentRegistry::setField(Component& c, std::string_view field,
                                        const FieldValue& v) const {
    const std::string& type = c.typeName();
    if (type.empty()) return "component is not registered";
    const FieldInfo* f = this->field(type, field);
    if (!f) return "unknown field \"" + std::string(field) + "\" of " + type;
    std::string err = f->set(c, v);
    if (!err.empty())
        return "field \"" + std::string(field) + "\" of " + type + " (" + fieldTypeName(f->type) +
               "): " + err;
    return {};
}

std::vector<std::string> ComponentRegistry::typeNames() const {
    std::vector<std::string> out;
    for (auto& [k, v] : byName_)
        out.push_back(k);
    // The map has no fixed order, so sorting keeps the result the same between runs.
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace engine
