#include "engine/content/TiledTemplate.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include <tinyxml2.h>

namespace engine::content {

using nlohmann::json;

namespace {

// A number and nothing else; false for text, an empty value, or one past a double.
bool strictNumber(const char* text, double& out) {
    if (!text || !*text) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtod(text, &end);
    return end && *end == '\0' && end != text && errno != ERANGE && std::isfinite(out);
}

std::string quoted(const char* v) {
    std::string s = v ? v : "";
    const bool cut = s.size() > 40;
    if (cut) s.resize(40);
    s.insert(0, 1, '"');
    if (cut) s.append("...");
    s.push_back('"');
    return s;
}

} // namespace

std::string checkGid(const char* text, uint64_t& gid) {
    // Tiled's gid: the tile's number from 1 in its low 29 bits, the flip flags in the top 3.
    constexpr uint64_t kFlipBits = 0xE0000000u;
    const std::string range = " (a tile number from 1 to " +
                              std::to_string(~kFlipBits & 0xFFFFFFFFu) +
                              ", with Tiled's flip bits)";
    std::string s = text ? text : "";
    if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos)
        return "\"gid\" " + quoted(text) + " is not a whole number" + range;
    errno = 0;
    char* end = nullptr;
    const unsigned long long v = std::strtoull(s.c_str(), &end, 10);
    if (errno == ERANGE || v > 0xFFFFFFFFull || (v & ~kFlipBits & 0xFFFFFFFFu) == 0)
        return "\"gid\" " + s + " is out of range" + range;
    gid = v;
    return "";
}

TiledTemplate readTiledTemplate(const std::string& file) {
    tinyxml2::XMLDocument doc;
    if (doc.LoadFile(file.c_str()) != tinyxml2::XML_SUCCESS) {
        TiledTemplate t;
        t.error = doc.ErrorID() == tinyxml2::XML_ERROR_FILE_NOT_FOUND
                      ? "no such file"
                      : std::string("not a Tiled template: ") + doc.ErrorStr();
        return t;
    }
    return readTiledTemplateDoc(doc);
}

TiledTemplate parseTiledTemplate(const std::string& text) {
    tinyxml2::XMLDocument doc;
    if (doc.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
        TiledTemplate t;
        t.error = std::string("not a Tiled template: ") + doc.ErrorStr();
        return t;
    }
    return readTiledTemplateDoc(doc);
}

TiledTemplate readTiledTemplateDoc(const tinyxml2::XMLDocument& doc) {
    TiledTemplate t;
    const tinyxml2::XMLElement* root = doc.FirstChildElement("template");
    const tinyxml2::XMLElement* o = root ? root->FirstChildElement("object") : nullptr;
    if (!o) {
        t.error = "not a Tiled template: no <template><object>";
        return t;
    }
    auto fail = [&](const std::string& why) {
        t.error = why;
        t.object = json::object();
        return t;
    };
    json& j = t.object;
    for (const char* k : {"name", "type", "class"})
        if (const char* v = o->Attribute(k)) j[k] = v;
    // The type names the game template the object places; without it the object would come
    // out empty (a floor or an egg lost without a word).
    auto named = [&](const char* k) { return j.contains(k) && !j[k].get<std::string>().empty(); };
    if (!named("type") && !named("class"))
        return fail("the object has no type: name the game template it places (\"type\")");
    // As the map reader bounds a map's objects.
    struct Bound {
        const char* key;
        double least, most;
        const char* range;
    };
    for (const Bound& b :
         {Bound{"x", -kMaxTemplatePixels, kMaxTemplatePixels, "-1e7 to 1e7"},
          Bound{"y", -kMaxTemplatePixels, kMaxTemplatePixels, "-1e7 to 1e7"},
          Bound{"width", 0, kMaxTemplatePixels, "0 to 1e7"},
          Bound{"height", 0, kMaxTemplatePixels, "0 to 1e7"},
          Bound{"rotation", -kMaxTemplateRotation, kMaxTemplateRotation, "-1e6 to 1e6"}}) {
        const char* v = o->Attribute(b.key);
        if (!v) continue;
        double d = 0;
        if (!strictNumber(v, d))
            return fail("\"" + std::string(b.key) + "\" " + quoted(v) + " is not a number");
        if (d < b.least || d > b.most)
            return fail("\"" + std::string(b.key) + "\" " + v + " is out of range (" + b.range +
                        ")");
        if (std::string(b.key) != "x" && std::string(b.key) != "y") j[b.key] = d;
    }
    if (const char* g = o->Attribute("gid")) {
        uint64_t gid = 0;
        if (std::string e = checkGid(g, gid); !e.empty()) return fail(e);
        // A picture is drawn at its size: none would hide it and divide its scale by zero.
        for (const char* k : {"width", "height"})
            if (!j.contains(k) || !(j[k].get<double>() > 0))
                return fail(std::string("a picture (\"gid\") needs a \"") + k + "\" above 0");
        j["gid"] = gid;
    }
    if (const char* v = o->Attribute("visible")) j["visible"] = std::string(v) != "0";
    if (o->FirstChildElement("point")) j["point"] = true;
    if (o->FirstChildElement("ellipse")) j["ellipse"] = true;
    for (const char* k : {"polygon", "polyline"})
        if (auto* p = o->FirstChildElement(k)) {
            json pts = json::array();
            std::istringstream in(p->Attribute("points") ? p->Attribute("points") : "");
            std::string pair;
            while (in >> pair) {
                if (pts.size() >= static_cast<size_t>(kMaxOutlinePoints))
                    return fail(std::string("<") + k + "> has more than " +
                                std::to_string(kMaxOutlinePoints) + " points");
                auto comma = pair.find(',');
                double x = 0, y = 0;
                if (comma == std::string::npos || !strictNumber(pair.substr(0, comma).c_str(), x) ||
                    !strictNumber(pair.substr(comma + 1).c_str(), y))
                    return fail(std::string("<") + k + "> point " + quoted(pair.c_str()) +
                                " is not x,y");
                if (std::fabs(x) > kMaxTemplatePixels || std::fabs(y) > kMaxTemplatePixels)
                    return fail(std::string("<") + k + "> point " + quoted(pair.c_str()) +
                                " lies past 1e7 pixels");
                pts.push_back({{"x", x}, {"y", y}});
            }
            j[k] = pts;
        }
    return t;
}

} // namespace engine::content
