#pragma once
// One way to read an object of a content file key by key: typed `get` with defaults, required
// keys, ranges and enumerations, unknown keys, and one error form, `"KEY" must be WHAT, got
// VALUE`, added to the content error list under the file and object of the reader's site.
//   Reader r(node, site, errors);
//   r.onlyKeys({"name", "tag"}, "an object has name, tag");
//   std::string tag;
//   if (r.get("tag", tag)) obj->setTag(tag);
//   float speed = r.get("speed", 1.0f);
#include <initializer_list>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/content/ContentError.h"
#include "engine/core/Math.h"

namespace engine::content {

// Where an error lies: the file, the object's id (Tiled id or child path) and its name.
struct Site {
    std::string file, id, name;
    ContentError error(std::string message) const { return {file, id, name, std::move(message)}; }
};

class Reader {
public:
    // `object` and `site` must outlive the reader; a site whose name changes (an object named
    // by its own "name") names the object from then on.
    // `place` starts every message, for an object that has no id to name it by yet ("layer 0,
    // entry 3: ").
    Reader(const nlohmann::json& object, const Site& site, ErrorList& errors,
           std::string place = "")
        : j_(object), site_(site), errors_(errors), place_(std::move(place)) {}

    const nlohmann::json& json() const { return j_; }
    bool has(const char* key) const { return j_.is_object() && j_.contains(key); }
    // The value of `key`, or null when it is not given.
    const nlohmann::json* find(const char* key) const;

    // Adds `message` about the reader's object.
    void error(const std::string& message) const { errors_.add(site_.error(place_ + message)); }
    // The one form of a key of the wrong kind: `"KEY" must be WHAT, got VALUE`; returns false.
    bool wrong(const char* key, const std::string& what) const;
    // Each key outside `known` adds `unknown key "K" (HINT)`.
    void onlyKeys(std::initializer_list<const char*> known, const std::string& hint) const;

    // A given key sets `out` and returns true when its value fits; a value that does not adds
    // the error and returns false; a missing key returns false and leaves `out` as it was.
    bool get(const char* key, bool& out) const;
    bool get(const char* key, std::string& out, const char* what = "a non-empty string") const;
    // A finite number in [lo, hi].
    bool get(const char* key, float& out, const char* what = "a number", float lo = -1e30f,
             float hi = 1e30f) const;
    // A whole number in [lo, hi]; `what` names the range when given.
    bool get(const char* key, int& out, int lo, int hi, const char* what = nullptr) const;
    // One of the names in `oneOf`.
    bool get(const char* key, std::string& out, std::initializer_list<const char*> oneOf) const;
    // A list: the array, or null (with the error when the value is no list).
    const nlohmann::json* list(const char* key) const;
    // Any value `parse` accepts (parse(json, out) -> bool); `what` names what it takes.
    template <class T, class Parse>
    bool read(const char* key, T& out, const std::string& what, Parse parse) const {
        const nlohmann::json* v = find(key);
        if (!v) return false;
        if (parse(*v, out)) return true;
        return wrong(key, what);
    }

    // The value of `key`, or `fallback` when it is missing or wrong (a wrong one is an error).
    template <class T> T get(const char* key, T fallback) const {
        get(key, fallback);
        return fallback;
    }
    // A key that must be given: a missing one adds `"KEY" must be WHAT, got none`.
    template <class T, class... More> bool require(const char* key, T& out, More&&... more) const {
        if (!has(key)) {
            error("\"" + std::string(key) + "\" must be " + whatOf(out, more...) + ", got none");
            return false;
        }
        return get(key, out, std::forward<More>(more)...);
    }

    bool require(const char* key, std::string& out,
                 std::initializer_list<const char*> oneOf) const {
        if (has(key)) return get(key, out, oneOf);
        error("\"" + std::string(key) + "\" must be " + whatOf(oneOf) + ", got none");
        return false;
    }

private:
    static std::string whatOf(std::initializer_list<const char*> oneOf);
    static std::string whatOf(const bool&) { return "true or false"; }
    static std::string whatOf(const std::string&, const char* what = "a non-empty string") {
        return what;
    }
    static std::string whatOf(const float&, const char* what = "a number", float = 0, float = 0) {
        return what;
    }
    static std::string whatOf(const int&, int lo, int hi, const char* what = nullptr) {
        return what ? what
                    : "a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
    }

    const nlohmann::json& j_;
    const Site& site_;
    ErrorList& errors_;
    std::string place_;
};

} // namespace engine::content
