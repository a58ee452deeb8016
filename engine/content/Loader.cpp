#include "engine/content/Loader.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"

namespace engine::content {

using nlohmann::json;

namespace {

// Limits two recursions: child nodes within one document, and templates nested in one another.
constexpr int kMaxDepth = 64;
constexpr float kMaxPosition = 1e5f; // world units; past it Box2D's floats lose the shapes

std::string got(const json& j) {
    return std::string("got ") + j.type_name() + " " + shortJson(j);
}

// Refuses non-finite values and magnitudes above 1e30, which keeps the cast inside the range of
// float (about 3.4e38). `out` is untouched on failure.
bool readNumber(const json& j, float& out) {
    if (!j.is_number()) return false;
    double d = j.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > 1e30) return false;
    out = static_cast<float>(d);
    return true;
}

// Reads `need` to `max` numbers, either as an array or as an object with the given keys. An
// optional number that is absent leaves its slot in `out` alone, so callers fill in defaults
// first. On failure some slots may already be written, which is why callers pass a scratch array.
bool readXY(const json& j, const char* const* keys, size_t need, size_t max, float* out) {
    if (j.is_array()) {
        if (j.size() < need || j.size() > max) return false;
        for (size_t i = 0; i < j.size(); ++i)
            if (!readNumber(j[i], out[i])) return false;
        return true;
    }
    if (!j.is_object()) return false;
    // An unknown key fails the whole value, so {"x": 1, "y": 2, "Z": 3} is refused instead of
    // losing its third number.
    for (auto& [k, v] : j.items()) {
        bool known = false;
        for (size_t i = 0; i < max; ++i)
            known |= k == keys[i];
        if (!known) return false;
    }
    for (size_t i = 0; i < max; ++i) {
        if (!j.contains(keys[i])) {
            if (i < need) return false;
            continue;
        }
        if (!readNumber(j[keys[i]], out[i])) return false;
    }
    return true;
}

int hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Takes six or eight hex digits after "#"; with six, alpha stays 1. Eight digits hold alpha first
// in Tiled style and last otherwise: "#80ff0000" is half-transparent red for Tiled (0x80 = 128,
// 128 / 255 = 0.50), but red 0.50, green 1, blue 0, alpha 0 in RGBA style.
bool readHexColor(const std::string& s, ColorStyle style, Color& out) {
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    float ch[4] = {0, 0, 0, 1};
    size_t n = (s.size() - 1) / 2;
    for (size_t i = 0; i < n; ++i) {
        int hi = hex(s[1 + 2 * i]), lo = hex(s[2 + 2 * i]);
        if (hi < 0 || lo < 0) return false;
        ch[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    if (n == 4 && style == ColorStyle::Tiled)
        out = Color(ch[1], ch[2], ch[3], ch[0]);
    else
        out = Color(ch[0], ch[1], ch[2], ch[3]);
    return true;
}

// `style` matters only for colours, whose accepted spellings differ between maps and templates.
const char* expectText(FieldType t, ColorStyle style) {
    switch (t) {
    case FieldType::Bool:
        return "expected true or false";
    case FieldType::Int:
        return "expected a whole number";
    case FieldType::Float:
        return "expected a number";
    case FieldType::Text:
        return "expected a string";
    case FieldType::Vec2:
        return "expected {\"x\": X, \"y\": Y} or [X, Y]";
    case FieldType::Vec3:
        return "expected {\"x\": X, \"y\": Y, \"z\": Z} or [X, Y, Z]";
    case FieldType::Color:
        return style == ColorStyle::Tiled ? "expected a colour \"#aarrggbb\""
                                          : "expected \"#rrggbb\", \"#rrggbbaa\" or {\"r\", \"g\", "
                                            "\"b\", \"a\"} from 0 to 1";
    case FieldType::List:
        return "expected a list [...]";
    default:
        return "expected a resource path";
    }
}

} // namespace

// z may be left out and is then 0: [3, 4] gives (3, 4, 0). `out` is written only on success, so a
// caller's default survives a bad value.
bool readVec3(const json& j, Vec3& out) {
    static const char* const keys[] = {"x", "y", "z"};
    float v[3] = {0, 0, 0};
    if (!readXY(j, keys, 2, 3, v)) return false;
    out = Vec3(v[0], v[1], v[2]);
    return true;
}

namespace {
// A scale: one number for all three, or [x, y(, z)] / {"x", "y"(, "z")} (z 1 when not given).
bool readScale(const json& j, Vec3& out) {
    if (float u; readNumber(j, u)) {
        out = {u, u, u};
        return true;
    }
    if (!readVec3(j, out)) return false;
    if (!(j.is_array() ? j.size() > 2 : j.contains("z"))) out.z = 1;
    return true;
}
} // namespace

// True for a reference and for a list of references; buildNode holds such fields back for
// resolveRefs.
bool isReferenceField(const FieldInfo& f) {
    auto isRef = [](FieldType t) {
        return t == FieldType::ObjectRef || t == FieldType::ComponentRef;
    };
    return isRef(f.type) || (f.type == FieldType::List && isRef(f.elementType));
}

// Returns "" on success, otherwise a message without the field's name, which setField puts in
// front. `out` is assigned only on success. `element` counts only when `type` is List.
std::string jsonToValue(const json& j, FieldType type, FieldType element, ColorStyle style,
                        FieldValue& out) {
    auto fail = [&] { return std::string(expectText(type, style)) + ", " + got(j); };
    switch (type) {
    case FieldType::Bool:
        if (!j.is_boolean()) return fail();
        out = j.get<bool>();
        return {};
    case FieldType::Int: {
        // A number written as 2.0 is a float to the JSON parser and is refused here, though its
        // value is whole.
        if (!j.is_number_integer()) return fail();
        // Unsigned values are compared as uint64_t, because one above the int64_t range would
        // change its value in get<int64_t>() and could slip past the limit. 3000000000 is refused,
        // as int ends at 2147483647.
        if (j.is_number_unsigned() ? j.get<uint64_t>() > uint64_t(std::numeric_limits<int>::max())
                                   : (j.get<int64_t>() > std::numeric_limits<int>::max() ||
                                      j.get<int64_t>() < std::numeric_limits<int>::min()))
            return "the number " + j.dump() + " is too large for an int";
        out = static_cast<int>(j.get<int64_t>());
        return {};
    }
    case FieldType::Float: {
        float f;
        if (!readNumber(j, f)) return fail();
        out = f;
        return {};
    }
    case FieldType::Text:
        if (!j.is_string()) return fail();
        out = j.get<std::string>();
        return {};
    case FieldType::Vec2: {
        static const char* const keys[] = {"x", "y"};
        // Needs no defaults: both numbers are required, so success means both slots were written.
        float v[2];
        if (!readXY(j, keys, 2, 2, v)) return fail();
        out = Vec2(v[0], v[1]);
        return {};
    }
    case FieldType::Vec3: {
        Vec3 v;
        if (!readVec3(j, v)) return fail();
        out = v;
        return {};
    }
    case FieldType::Color: {
        Color c;
        if (j.is_string()) {
            if (!readHexColor(j.get<std::string>(), style, c)) return fail();
        } else {
            static const char* const keys[] = {"r", "g", "b", "a"};
            float v[4] = {1, 1, 1, 1};
            // Alpha may be left out and stays 1. readXY would also take an array, so the extra
            // test limits colours to the object form.
            if (!readXY(j, keys, 3, 4, v) || !j.is_object()) return fail();
            c = Color(v[0], v[1], v[2], v[3]);
        }
        out = c;
        return {};
    }
    case FieldType::List: {
        if (!j.is_array()) return fail();
        FieldValue::List list;
        for (size_t i = 0; i < j.size(); ++i) {
            FieldValue e;
            std::string err = jsonToValue(j[i], element, FieldType::Bool, style, e);
            if (!err.empty()) return "element " + std::to_string(i) + ": " + err;
            // Asset paths inside a list are checked here, since setField checks only a field that
            // is itself an asset. The comparison relies on the asset types lying together in the
            // enum from Template to AnimClip, and on their values being stored as strings.
            if (element >= FieldType::Template && element <= FieldType::AnimClip) {
                std::string a = checkAsset(element, std::get<std::string>(e.v));
                if (!a.empty()) return "element " + std::to_string(i) + ": " + a;
            }
            list.push_back(std::move(e));
        }
        out = std::move(list);
        return {};
    }
    case FieldType::ObjectRef:
    case FieldType::ComponentRef:
        // buildNode never gets here with a reference, as it leaves those fields to resolveRefs;
        // other callers get this message.
        return "object references are resolved by the loader";
    default:
        // Asset types end up here and are kept as their path; whether the file exists is
        // checkAsset's question.
        if (!j.is_string()) return fail();
        out = j.get<std::string>();
        return {};
    }
}

// Returns "" when the asset can be found, otherwise the message. An empty path means that no asset
// is set and passes. The path is tested for leaving the content folder before any lookup. For a
// known kind the message names the folder and the extensions that were tried.
std::string checkAsset(FieldType type, const std::string& path) {
    if (path.empty()) return {};
    const char* what = fieldTypeName(type);
    if (!Resources::isSafePath(path))
        return std::string(what) + " path \"" + path + "\" must stay inside the content folder";
    if (type == FieldType::Template) {
        if (!resources().templateExists(path)) return "unknown template \"" + path + "\"";
        return {};
    }
    if (resources().findAsset(type, path)) return {};
    const auto* k = resources().kind(type);
    std::string exts;
    if (k)
        for (auto& e : k->extensions)
            exts += (exts.empty() ? "" : ", ") + e;
    return std::string("missing ") + what + " \"" + path + "\"" +
           (k ? " (looked for " + k->folder + "/" + path + " with " + exts + ")" : "");
}

// Converts, checks the asset, then assigns, with each step running only if the one before gave no
// error. Conversion and asset messages get the field, component and type put in front; a message
// from the registry is used as it stands. On failure the component's field is not assigned here,
// and the error is recorded at `site`.
bool Builder::setField(Component& c, const FieldInfo& f, const json& value, ColorStyle style,
                       const Site& site) {
    FieldValue v;
    std::string err = jsonToValue(value, f.type, f.elementType, style, v);
    if (err.empty() && f.type >= FieldType::Template && f.type <= FieldType::AnimClip)
        err = checkAsset(f.type, std::get<std::string>(v.v));
    if (err.empty())
        err = ComponentRegistry::global().setField(c, f.name, v);
    else
        err = "field \"" + f.name + "\" of " + c.typeName() + " (" + fieldTypeName(f.type) +
              "): " + err;
    if (err.empty()) return true;
    errors_.add(site.error(err));
    return false;
}

// Counts each node before it is built, and the count runs on through nested templates. The first
// node past kMaxObjects records the error and sets overCap_; later calls fail silently, so
// templates that multiply each other stop quickly and leave one message instead of thousands.
bool Builder::admit(const Site& site) {
    if (overCap_) return false;
    if (++made_ <= kMaxObjects) return true;
    overCap_ = true;
    errors_.add(site.error("more than " + std::to_string(kMaxObjects) +
                           " objects in one scene or instantiation when this one was reached: too"
                           " many objects placed, or templates nesting several copies of each"
                           " other"));
    return false;
}

// Tests the path, its existence and the nesting before loading anything. Null means failure, with
// the reason already in errors_. `site` is the place that asked for the template, not a place
// inside it.
GameObject* Builder::buildTemplate(const std::string& path, GameObject* parent, const Site& site) {
    if (!Resources::isSafePath(path)) {
        errors_.add(
            site.error("template path \"" + path + "\" must stay inside the content folder"));
        return nullptr;
    }
    if (!resources().templateExists(path)) {
        errors_.add(site.error("unknown template \"" + path + "\""));
        return nullptr;
    }
    // Silent, because admit() has already recorded why building stopped.
    if (overCap_) return nullptr;
    // stack_ holds the templates being built right now, outermost first. If a holds b and b holds
    // a, the stack is {a, b} when a is asked for again, and the recursion ends here. Using one
    // template twice side by side is fine, since it leaves the stack after each build.
    if (std::find(stack_.begin(), stack_.end(), path) != stack_.end() ||
        stack_.size() >= kMaxDepth) {
        errors_.add(site.error("template \"" + path + "\" contains itself"));
        return nullptr;
    }
    auto doc = resources().loadTemplate(path);
    size_t before = errors_.size();
    GameObject* root = buildTemplateDoc(*doc, path, parent);
    // Follows the template's own errors with one at the place that used it, so a fault deep in
    // nested templates can be traced outwards step by step.
    if (!root && errors_.size() > before && !site.file.empty())
        errors_.add(site.error("template \"" + path + "\" has errors"));
    return root;
}

// Builds a whole document or nothing. The push and pop of `path` must stay paired around the walk,
// or a later use of the same template would be taken for a cycle.
GameObject* Builder::buildTemplateDoc(const JsonDoc& doc, const std::string& path,
                                      GameObject* parent) {
    if (!doc.ok()) {
        errors_.append(doc.errors);
        return nullptr;
    }
    size_t before = errors_.size();
    stack_.push_back(path);
    // One list for each document, so a nested template resolves its references against its own
    // root before the outer one goes on.
    std::vector<PendingRef> refs;
    // The root's default name is the last part of the path: "ui/Button" gives "Button". Without a
    // slash, npos + 1 wraps to 0 and the whole path is used.
    std::string leaf = path.substr(path.find_last_of('/') + 1);
    GameObject* root = buildNode(doc.json, parent, doc.file, "", leaf, refs, 0);
    if (root) resolveRefs(root, refs);
    stack_.pop_back();
    // Any error since the start, nested templates and references included, costs the whole tree.
    // Destroying the root here keeps a half-built object from staying in the engine.
    if (errors_.size() != before) {
        if (root) engine_.destroy(root);
        return nullptr;
    }
    return root;
}

GameObject* Builder::buildNode(const json& node, GameObject* parent, const std::string& file,
                               const std::string& idPath, const std::string& defaultName,
                               std::vector<PendingRef>& refs, int depth) {
    Site site{file, idPath.empty() ? "(root)" : idPath, defaultName};
    if (!admit(site)) return nullptr;
    if (!node.is_object()) {
        errors_.add(site.error("an object must be a JSON object {...}, " + got(node)));
        return nullptr;
    }
    if (depth > kMaxDepth) {
        errors_.add(site.error("objects nest deeper than " + std::to_string(kMaxDepth)));
        return nullptr;
    }
    const Reader r(node, site, errors_);
    r.get("name", site.name);
    if (!idPath.empty() && site.name.find('/') != std::string::npos)
        r.error("a child's name cannot hold \"/\" (child paths use it)");
    r.onlyKeys({"name", "tag", "active", "position", "rotation", "scale", "components", "children",
                "template", "survivesSceneChange"},
               "an object has name, tag, active, position, rotation, scale, survivesSceneChange, "
               "components, children, template");

    GameObject* obj = nullptr;
    if (std::string path; r.has("template")) {
        for (const char* k : {"components", "children"})
            if (r.has(k)) r.error("\"" + std::string(k) + "\" cannot be given with \"template\"");
        if (!r.get("template", path, "a template path")) return nullptr;
        if (!(obj = buildTemplate(path, parent, site))) return nullptr;
        if (r.has("name")) obj->setName(site.name);
    } else {
        obj = engine_.createObject(site.name, parent);
    }

    if (std::string tag; r.get("tag", tag)) {
        if (build_ && !build_->hasTag(tag))
            r.error("unknown tag \"" + tag + "\" (tags are listed in build.json)");
        else
            obj->setTag(tag);
    }
    if (Vec3 p;
        r.read("position", p, "[x, y, z] or {\"x\", \"y\", \"z\"} within 100000 of the parent",
               [](const json& j, Vec3& v) {
                   return readVec3(j, v) && std::fabs(v.x) <= kMaxPosition &&
                          std::fabs(v.y) <= kMaxPosition && std::fabs(v.z) <= kMaxPosition;
               }))
        obj->setLocalPosition(p);
    if (float degrees; r.get("rotation", degrees, "degrees")) obj->setLocalRotation(degrees);
    if (Vec3 v; r.read("scale", v, "a number, [x, y] or {\"x\", \"y\"}", readScale))
        obj->setLocalScale(v);
    if (bool survives; r.get("survivesSceneChange", survives))
        obj->setSurvivesSceneChange(survives);
    if (const json* comps = r.list("components"))
        for (size_t i = 0; i < comps->size(); ++i)
            addComponent(*obj, (*comps)[i], i, site, refs);
    if (const json* kids = r.list("children"))
        for (const json& k : *kids) {
            std::string childName = "GameObject";
            if (k.is_object() && k.contains("name") && k["name"].is_string())
                childName = k["name"].get<std::string>();
            std::string childPath = idPath.empty() ? childName : idPath + "/" + childName;
            buildNode(k, obj, file, childPath, childName, refs, depth + 1);
        }
    if (bool active; r.get("active", active)) obj->setActive(active);
    return obj;
}

void Builder::addComponent(GameObject& obj, const json& cj, size_t index, const Site& site,
                           std::vector<PendingRef>& refs) {
    auto& reg = ComponentRegistry::global();
    const std::string where = "component " + std::to_string(index);
    if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
        errors_.add(
            site.error(where + ": expected {\"type\": NAME, \"fields\": {...}}, " + got(cj)));
        return;
    }
    const std::string type = cj["type"].get<std::string>();
    const Reader r(cj, site, errors_);
    for (auto& [k, v] : cj.items())
        if (k != "type" && k != "fields" && k != "enabled")
            r.error(type + ": unknown key \"" + k + "\" (a component has type, enabled, fields)");
    const ComponentType* ct = reg.find(type);
    if (!ct) return r.error("unknown component \"" + type + "\"");
    // One of a kind per object: a second body, controller or egg on the same object would fight
    // the first over it. Colliders may come several to an object.
    bool several = false;
    for (const ComponentType* t = ct; t && !several;
         t = t->base.empty() || t->base == t->name ? nullptr : reg.find(t->base))
        several = t->name == "Collider";
    for (auto& have : obj.components())
        if (have->typeName() == type && !several)
            return r.error("component \"" + type + "\" is given twice on one object (" + where +
                           ")");
    auto made = reg.create(type);
    if (!made) return r.error("component \"" + type + "\" cannot be created");
    Component* c = obj.attach(std::move(made), false);
    if (cj.contains("enabled") && !cj["enabled"].is_boolean())
        r.error(type + ": \"enabled\": expected true or false");
    else if (cj.contains("enabled"))
        c->setEnabled(cj["enabled"].get<bool>());
    if (!cj.contains("fields")) return;
    const json& fields = cj["fields"];
    if (!fields.is_object())
        return r.error(type + ": \"fields\" must be an object, " + got(fields));
    for (auto& [fname, fval] : fields.items()) {
        const FieldInfo* f = reg.field(type, fname);
        if (!f)
            r.error("unknown field \"" + fname + "\" of " + type);
        else if (isReferenceField(*f))
            refs.push_back({c, f, fval, site});
        else
            setField(*c, *f, fval, ColorStyle::RGBA, site);
    }
}

// Paths start at the template's root, not at the object that holds the field: "Panel/Button" means
// the same wherever it is written, and "." is the root itself. Each failure is recorded at the
// site kept with the reference, and the remaining ones are still tried.
void Builder::resolveRefs(GameObject* root, std::vector<PendingRef>& refs) {
    auto lookup = [&](const json& v, const PendingRef& r, GameObject*& out) -> bool {
        // null and "" are a deliberate "no object" and succeed with a null pointer, unlike a path
        // that finds nothing.
        if (v.is_null() || (v.is_string() && v.get<std::string>().empty())) {
            out = nullptr;
            return true;
        }
        if (!v.is_string()) {
            errors_.add(r.site.error("field \"" + r.field->name + "\" of " +
                                     r.component->typeName() +
                                     ": expected a child path (\"Panel/Button\", \".\" for the "
                                     "template's root), " +
                                     got(v)));
            return false;
        }
        std::string p = v.get<std::string>();
        out = p == "." ? root : root->find(p);
        if (!out) {
            errors_.add(r.site.error("field \"" + r.field->name + "\" of " +
                                     r.component->typeName() + ": no object at child path \"" + p +
                                     "\" in this template"));
            return false;
        }
        return true;
    };
    auto& reg = ComponentRegistry::global();
    for (auto& r : refs) {
        FieldValue value;
        if (r.field->type == FieldType::List) {
            if (!r.value.is_array()) {
                errors_.add(r.site.error("field \"" + r.field->name + "\" of " +
                                         r.component->typeName() +
                                         ": expected a list of child "
                                         "paths, " +
                                         got(r.value)));
                continue;
            }
            FieldValue::List list;
            bool ok = true;
            for (auto& e : r.value) {
                GameObject* o = nullptr;
                // lookup() stands left of && so that it runs for every element; the other way
                // round, the first bad path would hide the rest.
                ok = lookup(e, r, o) && ok;
                list.emplace_back(o);
            }
            // A list with one bad path is not assigned at all.
            if (!ok) continue;
            value = std::move(list);
        } else {
            GameObject* o = nullptr;
            if (!lookup(r.value, r, o)) continue;
            value = o;
        }
        // The object is passed on for component references too, and what the registry says against
        // it is recorded as an error.
        std::string err = reg.setField(*r.component, r.field->name, value);
        if (!err.empty()) errors_.add(r.site.error(err));
    }
}

} // namespace engine::content
