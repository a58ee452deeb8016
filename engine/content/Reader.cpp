#include "engine/content/Reader.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Resources.h"

namespace engine::content {

const nlohmann::json* Reader::find(const char* key) const {
    if (!j_.is_object()) return nullptr;
    auto it = j_.find(key);
    return it == j_.end() ? nullptr : &*it;
}

bool Reader::wrong(const char* key, const std::string& what) const {
    const nlohmann::json* v = find(key);
    error("\"" + std::string(key) + "\" must be " + what + ", got " +
          (v ? shortJson(*v) : std::string("none")));
    return false;
}

void Reader::onlyKeys(std::initializer_list<const char*> known, const std::string& hint) const {
    if (!j_.is_object()) return;
    for (auto& [k, v] : j_.items())
        if (std::none_of(known.begin(), known.end(), [&](const char* n) { return k == n; }))
            error("unknown key \"" + k + "\" (" + hint + ")");
}

bool Reader::get(const char* key, bool& out) const {
    return read(key, out, "true or false", [](const nlohmann::json& v, bool& o) {
        if (!v.is_boolean()) return false;
        o = v.get<bool>();
        return true;
    });
}

bool Reader::get(const char* key, std::string& out, const char* what) const {
    return read(key, out, what, [](const nlohmann::json& v, std::string& o) {
        if (!v.is_string() || v.get_ref<const std::string&>().empty()) return false;
        o = v.get<std::string>();
        return true;
    });
}

bool Reader::get(const char* key, float& out, const char* what, float lo, float hi) const {
    return read(key, out, what, [&](const nlohmann::json& v, float& o) {
        if (!v.is_number()) return false;
        const double d = v.get<double>();
        if (!std::isfinite(d) || d < lo || d > hi) return false;
        o = static_cast<float>(d);
        return true;
    });
}

bool Reader::get(const char* key, int& out, int lo, int hi, const char* what) const {
    return read(key, out, whatOf(out, lo, hi, what), [&](const nlohmann::json& v, int& o) {
        if (!v.is_number_integer()) return false;
        if (v.is_number_unsigned() ? v.get<uint64_t>() > uint64_t(std::max(hi, 0))
                                   : (v.get<int64_t>() < lo || v.get<int64_t>() > hi))
            return false;
        o = static_cast<int>(v.get<int64_t>());
        return o >= lo && o <= hi;
    });
}

std::string Reader::whatOf(std::initializer_list<const char*> oneOf) {
    std::string what;
    for (const char* n : oneOf)
        what += (what.empty() ? "" : n == *(oneOf.end() - 1) ? " or " : ", ") + std::string(n);
    return "one of " + what;
}

bool Reader::get(const char* key, std::string& out,
                 std::initializer_list<const char*> oneOf) const {
    return read(key, out, whatOf(oneOf), [&](const nlohmann::json& v, std::string& o) {
        if (!v.is_string()) return false;
        const std::string& s = v.get_ref<const std::string&>();
        if (std::none_of(oneOf.begin(), oneOf.end(), [&](const char* n) { return s == n; }))
            return false;
        o = s;
        return true;
    });
}

const nlohmann::json* Reader::list(const char* key) const {
    const nlohmann::json* v = find(key);
    if (!v) return nullptr;
    if (v->is_array()) return v;
    wrong(key, "a list");
    return nullptr;
}

} // namespace engine::content
