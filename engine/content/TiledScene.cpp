#include "engine/content/TiledScene.h"

#include "engine/content/Reader.h"
#include "engine/content/TiledTemplate.h"

#include <cmath>
#include <filesystem>
#include <limits>
#include <unordered_map>

namespace engine::content {

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// Sane ranges for what a map may hold; past them Box2D and the renderer lose precision or
// overflow. Tiled pixels.
constexpr double kMaxMapPixels = 1e6;  // a map's width or height: 10 km
constexpr double kMaxCoordinate = 1e7; // an object's position, size or outline point
constexpr double kMaxRotation = 1e6;   // degrees
constexpr int kMaxGroupDepth = 32;     // group layers inside group layers
constexpr double kMaxScale = 1e6;      // scaleX, scaleY and z properties

// The outline drawn in Tiled, carried from object() to applyShape(). `size` counts only for Rect
// and Ellipse, `points` only for Polygon and Polyline. Point means there is no outline to apply,
// which also covers pictures and objects without a size.
struct Shape {
    enum Kind { Point, Rect, Ellipse, Polygon, Polyline } kind = Point;
    Vec2 size;                // world units
    std::vector<Vec2> points; // local, world units, y up
};

// One object link, read in properties() and set in resolve(). `component` points into an object
// staged by the same run, so those objects must not be destroyed before resolve() is done.
struct PendingObjectRef {
    Component* component;
    const FieldInfo* field;
    int target;
    Site site;
    std::string property;
};

// A lenient read: a missing, non-numeric or huge value quietly becomes `def`, whereas pixels()
// reports it. The 1e30 bound keeps the narrowing to float within its range.
float num(const json& o, const char* key, float def = 0) {
    if (!o.contains(key) || !o[key].is_number()) return def;
    double d = o[key].get<double>();
    return std::isfinite(d) && std::fabs(d) < 1e30 ? static_cast<float>(d) : def;
}

// The number at `key`, within `limit` either way.
bool coordinate(const json& o, const char* key, double limit, float& out) {
    if (!o.contains(key) || !o[key].is_number() || !(std::fabs(o[key].get<double>()) <= limit))
        return false;
    out = static_cast<float>(o[key].get<double>());
    return true;
}

// An asset given as a Tiled "file" property is a path relative to the map; fields hold the
// path under the kind's folder without extension.
bool insideRoot(const fs::path& file, const fs::path& root) {
    fs::path rel = file.lexically_relative(root);
    return !rel.empty() && rel.begin()->string() != "..";
}

// A file the map names relative to itself. A map outside the content folder (played with
// --map, or checked on its own) whose path leads out of the folder is read as if it lay in
// scenes/: its templates and pictures are the content folder's.
fs::path besideMap(const std::string& mapFile, const std::string& value) {
    fs::path root = resources().root();
    fs::path map = fs::path(mapFile);
    if (map.is_relative()) map = root / map;
    fs::path file = (map.parent_path() / value).lexically_normal();
    if (insideRoot(file, root) || insideRoot(map, root)) return file;
    return (root / "scenes" / value).lexically_normal();
}

std::string fileToAssetPath(const std::string& mapFile, const std::string& value, FieldType type) {
    fs::path root = resources().root();
    fs::path full = besideMap(mapFile, value);
    fs::path rel = full.lexically_relative(root);
    std::string s = rel.string();
    if (const auto* k = resources().kind(type)) {
        std::string prefix = k->folder + "/";
        if (s.rfind(prefix, 0) == 0) s = s.substr(prefix.size());
        for (auto& e : k->extensions)
            if (s.size() > e.size() && s.compare(s.size() - e.size(), e.size(), e) == 0) {
                s.resize(s.size() - e.size());
                break;
            }
    }
    return s;
}

class MapBuilder {
public:
    MapBuilder(const JsonDoc& doc, Builder& b, StagedScene& out)
        : doc_(doc), b_(b), out_(out), errors_(b.errors()) {}

    bool run() {
        size_t before = errors_.size();
        const json& m = doc_.json;
        if (!m.is_object()) {
            errors_.add(doc_.file, "expected a Tiled map (a JSON object)");
            return false;
        }
        if (m.contains("infinite") && m["infinite"].is_boolean() && m["infinite"].get<bool>()) {
            errors_.add(doc_.file, "infinite maps have no centre; turn \"Infinite\" off in the "
                                   "map properties");
            return false;
        }
        for (const char* k : {"width", "height", "tilewidth", "tileheight"})
            if (!m.contains(k) || !m[k].is_number_integer() || m[k].get<double>() <= 0 ||
                m[k].get<double>() > kMaxMapPixels) {
                errors_.add(doc_.file,
                            std::string("the map has no valid \"") + k +
                                "\": expected a whole number above 0, " +
                                (m.contains(k) ? "got " + shortJson(m[k]) : "none given"));
                return false;
            }
        width_ = num(m, "width") * num(m, "tilewidth");
        height_ = num(m, "height") * num(m, "tileheight");
        if (width_ > kMaxMapPixels || height_ > kMaxMapPixels) {
            errors_.add(doc_.file, "the map is larger than " +
                                       std::to_string(static_cast<long>(kMaxMapPixels)) +
                                       " pixels across");
            return false;
        }
        if (m.contains("properties")) readProperties(m["properties"], out_.properties);
        if (m.contains("layers")) layers(m["layers"], 0, 0, 0);
        resolve();
        if (errors_.size() != before) {
            for (auto* r : out_.roots)
                b_.engine().destroy(r);
            out_.roots.clear();
            out_.ids.clear();
            out_.types.clear();
            return false;
        }
        return true;
    }

private:
    void readProperties(const json& props, json& out) {
        if (!props.is_array()) {
            errors_.add(doc_.file, "map \"properties\" must be a list");
            return;
        }
        for (auto& p : props) {
            if (!p.is_object() || !p.contains("name") || !p["name"].is_string() ||
                !p.contains("value")) {
                errors_.add(doc_.file, "a map property needs a name and a value");
                continue;
            }
            out[p["name"].get<std::string>()] = p["value"];
        }
    }

    void layers(const json& ls, float ox, float oy, int depth) {
        if (depth > kMaxGroupDepth) {
            errors_.add(doc_.file,
                        "group layers nest deeper than " + std::to_string(kMaxGroupDepth));
            return;
        }
        if (!ls.is_array()) {
            errors_.add(doc_.file, "\"layers\" must be a list, got " + shortJson(ls));
            return;
        }
        for (size_t i = 0; i < ls.size(); ++i) {
            const json& l = ls[i];
            std::string where = "layer " + std::to_string(i);
            if (l.is_object() && l.contains("name") && l["name"].is_string())
                where += " \"" + l["name"].get<std::string>() + "\"";
            if (!l.is_object()) {
                errors_.add(doc_.file, where + ": expected a layer object, got " + shortJson(l));
                continue;
            }
            float offx = 0, offy = 0;
            std::string type;
            const Reader r(l, inFile_, errors_, where + ": ");
            const size_t before = errors_.size();
            const float far = static_cast<float>(kMaxCoordinate);
            r.get("offsetx", offx, kCoordinate.c_str(), -far, far);
            r.get("offsety", offy, kCoordinate.c_str(), -far, far);
            if (errors_.size() == before)
                r.require("type", type, {"group", "objectgroup", "tilelayer", "imagelayer"});
            if (errors_.size() != before) continue;
            const float lx = ox + offx, ly = oy + offy;
            if (type == "group" && l.contains("layers")) layers(l["layers"], lx, ly, depth + 1);
            if (type == "objectgroup" && l.contains("objects")) {
                const json& objs = l["objects"];
                if (!objs.is_array()) {
                    errors_.add(doc_.file,
                                where + ": \"objects\" must be a list, got " + shortJson(objs));
                    continue;
                }
                for (size_t k = 0; k < objs.size(); ++k)
                    object(objs[k], lx, ly, where + ", entry " + std::to_string(k));
            }
        }
    }

    bool readPoints(const json& pts, std::vector<Vec2>& out) {
        if (!pts.is_array() || pts.size() > static_cast<size_t>(kMaxOutlinePoints)) return false;
        for (auto& p : pts) {
            float x = 0, y = 0;
            if (!p.is_object() || !coordinate(p, "x", kMaxCoordinate, x) ||
                !coordinate(p, "y", kMaxCoordinate, y))
                return false;
            out.emplace_back(x / kPixelsPerUnit, -y / kPixelsPerUnit);
        }
        return true;
    }

    // An object placed from a Tiled template (.tx) keeps only what was changed on it; the
    // rest comes from the template file, named relative to the map.
    bool mergeTemplate(const json& o, json& merged, Vec2& templateSize, const Site& site) {
        if (!o["template"].is_string()) {
            errors_.add(site.error("\"template\" must be a file name"));
            return false;
        }
        const std::string name = o["template"].get<std::string>();
        fs::path file = besideMap(doc_.file, name);
        if (!insideRoot(file, resources().root())) {
            errors_.add(site.error("template \"" + name + "\" lies outside the content folder"));
            return false;
        }
        TiledTemplate t = readTiledTemplate(file.string());
        if (!t.error.empty()) {
            errors_.add(site.error("template \"" + name + "\": " + t.error));
            return false;
        }
        templateSize = {num(t.object, "width"), num(t.object, "height")};
        merged = std::move(t.object);
        for (auto& [k, v] : o.items())
            if (k != "template") merged[k] = v;
        return true;
    }

    void object(const json& raw, float ox, float oy, const std::string& where) {
        if (!raw.is_object()) {
            errors_.add(doc_.file, where + ": expected an object, got " + shortJson(raw));
            return;
        }
        std::string name =
            raw.contains("name") && raw["name"].is_string() ? raw["name"].get<std::string>() : "";
        int id = 0;
        if (!Reader(raw, inFile_, errors_, where + (name.empty() ? "" : " \"" + name + "\"") + ": ")
                 .require("id", id, std::numeric_limits<int>::min(),
                          std::numeric_limits<int>::max(), "a whole number in the int range"))
            return;
        json merged;
        Vec2 templateSize{0, 0};
        if (raw.contains("template")) {
            // Named as Tiled shows it: its own name, else its template's file name.
            std::string shown = name;
            if (shown.empty() && raw["template"].is_string())
                shown = fs::path(raw["template"].get<std::string>()).stem().string();
            if (!mergeTemplate(raw, merged, templateSize,
                               Site{doc_.file, std::to_string(id), shown}))
                return;
        }
        const json& o = raw.contains("template") ? merged : raw;
        if (name.empty() && o.contains("name") && o["name"].is_string())
            name = o["name"].get<std::string>();
        Site site{doc_.file, std::to_string(id), name};
        const Reader r(o, site, errors_);
        const size_t before = errors_.size();
        std::string type;
        for (const char* k : {"type", "class"})
            r.read(k, type, "a template path", [](const json& v, std::string& out) {
                if (v.is_string() && !v.get_ref<const std::string&>().empty()) out = v;
                return v.is_string();
            });
        if (name.empty()) site.name = type;
        if (errors_.size() != before) return;
        if (byId_.count(id)) return r.error("a second object with id " + std::to_string(id));

        // Shape and placement, in Tiled pixels (y down, clockwise degrees).
        float x = 0, y = 0, w = 0, h = 0, rot = 0;
        const float far = static_cast<float>(kMaxCoordinate),
                    turns = static_cast<float>(kMaxRotation);
        r.get("x", x, kCoordinate.c_str(), -far, far);
        r.get("y", y, kCoordinate.c_str(), -far, far);
        r.get("width", w, kCoordinate.c_str(), -far, far);
        r.get("height", h, kCoordinate.c_str(), -far, far);
        r.get("rotation", rot, kDegrees.c_str(), -turns, turns);
        if (errors_.size() != before) return;
        Shape shape;
        Vec2 anchor{0, 0}; // from (x, y) to the object's origin, before rotation
        Vec2 pictureScale{1, 1};
        if (!readShape(r, w, h, templateSize, shape, anchor, pictureScale)) return;
        const float c = std::cos(rot * kDeg2Rad), sn = std::sin(rot * kDeg2Rad);
        const Vec2 px{x + ox + anchor.x * c - anchor.y * sn, y + oy + anchor.x * sn + anchor.y * c};
        const Vec2 world{(px.x - width_ / 2) / kPixelsPerUnit,
                         (height_ / 2 - px.y) / kPixelsPerUnit};

        place(r, site, {id, name, type, world, rot, pictureScale, shape});
    }

    // What the map says of one object, in world units.
    struct Placement {
        int id;
        std::string name, type;
        Vec2 world;
        float rotation; // Tiled's clockwise degrees
        Vec2 pictureScale;
        Shape shape;
    };

    // Builds the object from its template (or an empty one), stages it and applies the map's
    // placement, shape and properties.
    void place(const Reader& r, Site& site, const Placement& p) {
        GameObject* obj = nullptr;
        if (!p.type.empty()) {
            if (!(obj = b_.buildTemplate(p.type, nullptr, site))) return;
            if (!p.name.empty()) obj->setName(p.name);
        } else {
            if (!b_.admit(site)) return;
            obj = b_.engine().createObject(p.name.empty() ? "GameObject" : p.name);
        }
        out_.roots.push_back(obj);
        out_.ids.push_back(p.id);
        out_.types.push_back(p.type);
        byId_[p.id] = obj;
        site.name = obj->name();
        const Vec3 own = obj->localPosition();
        obj->setLocalPositionAndRotation(Vec3(p.world, 0) + own, obj->localRotation() - p.rotation);
        if (p.pictureScale.x != 1 || p.pictureScale.y != 1) {
            const Vec3 sc = obj->localScale();
            obj->setLocalScale({sc.x * p.pictureScale.x, sc.y * p.pictureScale.y, sc.z});
        }
        applyShape(*obj, p.shape, site);
        if (const json* props = r.find("properties")) properties(*obj, *props, site);
        if (!r.get("visible", true)) obj->setActive(false);
    }

    // What outlines the object: a polygon or polyline, a point, a picture (tile object) or a
    // rectangle or ellipse of its size (`w`, `h` in pixels).
    bool readShape(const Reader& r, float w, float h, Vec2 templateSize, Shape& shape, Vec2& anchor,
                   Vec2& pictureScale) {
        const json& o = r.json();
        if (o.contains("polygon") || o.contains("polyline")) {
            const char* key = o.contains("polygon") ? "polygon" : "polyline";
            shape.kind = o.contains("polygon") ? Shape::Polygon : Shape::Polyline;
            return r.read(
                key, shape.points,
                "a list of at most " + std::to_string(kMaxOutlinePoints) + " {\"x\", \"y\"} points",
                [this](const json& v, std::vector<Vec2>& out) { return readPoints(v, out); });
        }
        if (r.get("point", false)) {
            shape.kind = Shape::Point;
            return true;
        }
        if (o.contains("gid")) {
            // A picture: placed at its centre, Tiled hangs it from its bottom-left corner. It
            // only places; a size other than the template's picture scales the object.
            anchor = Vec2{w / 2, -h / 2};
            const json& g = o["gid"];
            uint64_t gid = 0;
            std::string gidError = g.is_number_unsigned()
                                       ? checkGid(std::to_string(g.get<uint64_t>()).c_str(), gid)
                                       : "\"gid\" must be a tile number, got " + shortJson(g);
            if (gidError.empty() && !(w > 0 && h > 0))
                gidError = "a picture (\"gid\") needs a \"width\" and \"height\" above 0";
            if (!gidError.empty()) {
                r.error(gidError);
                return false;
            }
            if (templateSize.x > 0 && templateSize.y > 0)
                pictureScale = {w / templateSize.x, h / templateSize.y};
            const uint64_t flags = g.get<uint64_t>();
            if (flags & 0x80000000u) pictureScale.x = -pictureScale.x; // flipped horizontally
            if (flags & 0x40000000u) pictureScale.y = -pictureScale.y; // flipped vertically
            return true;
        }
        if (w > 0 || h > 0) {
            shape.kind = r.get("ellipse", false) ? Shape::Ellipse : Shape::Rect;
            shape.size = {w / kPixelsPerUnit, h / kPixelsPerUnit};
            anchor = Vec2{w / 2, h / 2}; // hangs from its top-left corner
        }
        return true;
    }

    // Gives the drawn outline to each component with a matching field: a Vec2 "size" for
    // rectangles and ellipses, a list of Vec2 "points" for polygons and polylines. An object
    // without such a component is no error.
    void applyShape(GameObject& obj, const Shape& shape, const Site& site) {
        if (shape.kind == Shape::Point) return;
        auto& reg = ComponentRegistry::global();
        for (auto& c : obj.components()) {
            if (c->typeName().empty()) continue;
            if (shape.kind == Shape::Rect || shape.kind == Shape::Ellipse) {
                if (auto* f = reg.field(c->typeName(), "size"); f && f->type == FieldType::Vec2) {
                    std::string err = reg.setField(*c, "size", shape.size);
                    if (!err.empty()) errors_.add(site.error(err));
                }
            } else if (auto* f = reg.field(c->typeName(), "points");
                       f && f->type == FieldType::List && f->elementType == FieldType::Vec2) {
                FieldValue::List l;
                for (auto p : shape.points)
                    l.emplace_back(p);
                std::string err = reg.setField(*c, "points", FieldValue(std::move(l)));
                if (!err.empty()) errors_.add(site.error(err));
            }
        }
    }

    // Reserved properties set the object itself; every other names a field.
    bool objectProperty(GameObject& obj, const std::string& name, const json& v, const Site& site) {
        // Returns true although the value is wrong: true means the name was reserved and dealt
        // with, so properties() does not go on to look for a field of that name.
        auto bad = [&](const char* want) {
            errors_.add(site.error("property \"" + name + "\": expected " + want + ", got " +
                                   shortJson(v)));
            return true;
        };
        if (name == "tag") {
            if (!v.is_string() || v.get<std::string>().empty()) return bad("a tag name");
            auto* bl = b_.buildList();
            if (bl && !bl->hasTag(v.get<std::string>()))
                errors_.add(site.error("unknown tag \"" + v.get<std::string>() +
                                       "\" (tags are listed in build.json)"));
            else
                obj.setTag(v.get<std::string>());
            return true;
        }
        if (name == "active" || name == "survivesSceneChange") {
            if (!v.is_boolean()) return bad("a bool");
            if (name == "active")
                obj.setActive(v.get<bool>());
            else
                obj.setSurvivesSceneChange(v.get<bool>());
            return true;
        }
        // These adjust what the object already has instead of replacing it: scaleX 2 on a scale of
        // 1.5 gives 3, and z 1 on a z of 0.5 gives 1.5.
        if (name == "scaleX" || name == "scaleY" || name == "z") {
            if (!v.is_number() || !(std::fabs(v.get<double>()) <= kMaxScale))
                return bad("a number from -1000000 to 1000000");
            float f = static_cast<float>(v.get<double>());
            Vec3 s = obj.localScale();
            Vec3 p = obj.localPosition();
            if (name == "scaleX") s.x *= f;
            if (name == "scaleY") s.y *= f;
            if (name == "z") p.z += f;
            obj.setLocalScale(s);
            obj.setLocalPosition(p);
            return true;
        }
        return false;
    }

    void properties(GameObject& obj, const json& props, const Site& site) {
        if (!props.is_array()) return errors_.add(site.error("\"properties\" must be a list"));
        for (auto& p : props)
            property(obj, p, site);
    }

    void property(GameObject& obj, const json& p, const Site& site) {
        auto& reg = ComponentRegistry::global();
        if (!p.is_object() || !p.contains("name") || !p["name"].is_string() || !p.contains("value"))
            return errors_.add(site.error("a property needs a name and a value"));
        const std::string name = p["name"].get<std::string>();
        const std::string ptype =
            p.contains("type") && p["type"].is_string() ? p["type"].get<std::string>() : "string";
        const json& v = p["value"];
        if (objectProperty(obj, name, v, site)) return;
        // A property named after a component, of that component's class (the Tiled project
        // declares one per component): each member sets that field.
        if (ptype == "class" && v.is_object() && name.find('.') == std::string::npos &&
            reg.find(name) && !reg.field(name, name))
            return classProperty(obj, name, v, site);
        Component* target = nullptr;
        const FieldInfo* info = nullptr;
        std::string field;
        if (!fieldFor(obj, name, site, target, info, field)) return;
        if (isReferenceField(*info)) {
            if (ptype != "object" || !v.is_number_integer() ||
                v.get<int64_t>() > std::numeric_limits<int>::max() ||
                v.get<int64_t>() < std::numeric_limits<int>::min()) {
                errors_.add(site.error("property \"" + name + "\": field \"" + field + "\" of " +
                                       target->typeName() +
                                       " links an object; use an object "
                                       "property"));
                return;
            }
            refs_.push_back({target, info, v.get<int>(), site, name});
            return;
        }
        if (ptype == "object") {
            errors_.add(site.error("property \"" + name + "\": field \"" + field + "\" of " +
                                   target->typeName() + " (" + fieldTypeName(info->type) +
                                   ") is not an object reference"));
            return;
        }
        if (ptype == "color" && v.is_string() && v.get<std::string>().empty()) return;
        json value = v;
        if (ptype == "file" && v.is_string() && info->type >= FieldType::Template &&
            info->type <= FieldType::AnimClip && !v.get<std::string>().empty())
            value = fileToAssetPath(doc_.file, v.get<std::string>(), info->type);
        b_.setField(*target, *info, value, ColorStyle::Tiled, site);
    }

    void classProperty(GameObject& obj, const std::string& name, const json& v, const Site& site) {
        auto& reg = ComponentRegistry::global();
        Component* c = obj.getComponentByName(name);
        if (!c) {
            errors_.add(site.error("property \"" + name + "\": the object has no " + name));
            return;
        }
        for (auto& [member, mv] : v.items()) {
            const FieldInfo* f = reg.field(c->typeName(), member);
            std::string mtype = !f                            ? "string"
                                : isReferenceField(*f)        ? "object"
                                : f->type == FieldType::Color ? "color"
                                : f->type == FieldType::Vec2 || f->type == FieldType::Vec3
                                    ? "class"
                                    : "string";
            json one = {{"name", name + "." + member}, {"type", mtype}, {"value", mv}};
            properties(obj, json::array({one}), site);
        }
    }

    // The component and field a property names: "Component.field", or a field only one
    // component of the object has. False (with the error) when it names none, or two.
    bool fieldFor(GameObject& obj, const std::string& name, const Site& site, Component*& target,
                  const FieldInfo*& info, std::string& field) {
        auto& reg = ComponentRegistry::global();
        field = name;
        std::string compName;
        if (auto dot = name.find('.'); dot != std::string::npos) {
            compName = name.substr(0, dot);
            field = name.substr(dot + 1);
        }
        target = nullptr;
        info = nullptr;
        if (!compName.empty()) {
            target = obj.getComponentByName(compName);
            if (!target) {
                errors_.add(site.error("property \"" + name + "\": the object has no " + compName));
                return false;
            }
            info = reg.field(target->typeName(), field);
            if (!info) {
                errors_.add(site.error("property \"" + name + "\": unknown field \"" + field +
                                       "\" of " + target->typeName()));
                return false;
            }
        } else {
            std::string owners;
            for (auto& c : obj.components()) {
                if (c->typeName().empty()) continue;
                if (auto* f = reg.field(c->typeName(), field)) {
                    if (target && target->typeName() != c->typeName()) {
                        owners +=
                            (owners.empty() ? target->typeName() : "") + " and " + c->typeName();
                        continue;
                    }
                    if (!target) {
                        target = c.get();
                        info = f;
                    }
                }
            }
            if (!owners.empty()) {
                errors_.add(site.error("property \"" + name + "\": both " + owners +
                                       " have this field; name it as Component." + field));
                return false;
            }
            if (!target) {
                errors_.add(site.error("property \"" + name +
                                       "\": unknown field (no component "
                                       "of this object has it)"));
                return false;
            }
        }
        return true;
    }

    // Sets the links once the walk is over. Id 0 is Tiled's "no object" and gives a null target;
    // any other id must belong to an object built from this map.
    void resolve() {
        auto& reg = ComponentRegistry::global();
        for (auto& r : refs_) {
            GameObject* target = nullptr;
            if (r.target != 0) {
                auto it = byId_.find(r.target);
                if (it == byId_.end()) {
                    errors_.add(r.site.error("property \"" + r.property + "\": no object with id " +
                                             std::to_string(r.target) + " in this map"));
                    continue;
                }
                target = it->second;
            }
            FieldValue v = target;
            // A list field gets a list of this single link, as one property holds one id.
            if (r.field->type == FieldType::List) v = FieldValue::List{FieldValue(target)};
            std::string err = reg.setField(*r.component, r.field->name, v);
            if (!err.empty()) errors_.add(r.site.error("property \"" + r.property + "\": " + err));
        }
    }

    const std::string kCoordinate = "a number from -" + std::to_string(long(kMaxCoordinate)) +
                                    " to " + std::to_string(long(kMaxCoordinate));
    const std::string kDegrees = "a number from -" + std::to_string(long(kMaxRotation)) + " to " +
                                 std::to_string(long(kMaxRotation));
    const JsonDoc& doc_;
    const Site inFile_{doc_.file, "", ""}; // errors of the map, or of an object without an id
    Builder& b_;
    StagedScene& out_;
    ErrorList& errors_;
    float width_ = 0, height_ = 0;
    std::unordered_map<int, GameObject*> byId_;
    std::vector<PendingObjectRef> refs_;
};

} // namespace

bool buildTiledScene(const JsonDoc& doc, Builder& builder, StagedScene& out) {
    // A document with parse errors has no JSON to walk; its errors are copied to the list the
    // caller reads.
    if (!doc.ok()) {
        builder.errors().append(doc.errors);
        return false;
    }
    return MapBuilder(doc, builder, out).run();
}

} // namespace engine::content
