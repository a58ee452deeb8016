/*
 * Reads a Tiled object template from XML into the JSON shape of a map object, so both can be
 * handled alike. Only attributes present in the file become keys, which leaves defaults to the
 * caller. Failure is reported through the error string, and the object may then be partly filled,
 * so error has to be looked at first.
 */
#include "engine/content/TiledTemplate.h"

#include <cstdlib>
#include <sstream>

#include <tinyxml2.h>

namespace engine::content {

using nlohmann::json;

namespace {

// Succeeds only when the whole attribute is a number: "12.5" passes, while "12px" leaves end short
// of the terminator and "" leaves end at the start. On a false return out may still have been
// written.
bool number(const tinyxml2::XMLElement* e, const char* name, double& out) {
    const char* a = e->Attribute(name);
    if (!a) return false;
    char* end = nullptr;
    out = std::strtod(a, &end);
    return end && *end == '\0' && end != a;
}

} // namespace

TiledTemplate readTiledTemplate(const std::string& file) {
    TiledTemplate t;
    tinyxml2::XMLDocument doc;
    if (doc.LoadFile(file.c_str()) != tinyxml2::XML_SUCCESS) {
        t.error = doc.ErrorID() == tinyxml2::XML_ERROR_FILE_NOT_FOUND
                      ? "no such file"
                      : std::string("not a Tiled template: ") + doc.ErrorStr();
        return t;
    }
    const tinyxml2::XMLElement* root = doc.FirstChildElement("template");
    const tinyxml2::XMLElement* o = root ? root->FirstChildElement("object") : nullptr;
    if (!o) {
        t.error = "not a Tiled template: no <template><object>";
        return t;
    }
    json& j = t.object;
    for (const char* k : {"name", "type", "class"})
        if (const char* v = o->Attribute(k)) j[k] = v;
    // A missing or malformed number is not an error here; its key is simply left out.
    for (const char* k : {"width", "height", "rotation"}) {
        double d = 0;
        if (number(o, k, d)) j[k] = d;
    }
    if (const char* g = o->Attribute("gid")) {
        char* end = nullptr;
        // Unsigned because Tiled keeps flip flags in the top bits of a 32-bit gid, which a signed
        // 32-bit type could not hold.
        unsigned long gid = std::strtoul(g, &end, 10);
        if (!end || *end != '\0') {
            t.error = std::string("gid \"") + g + "\" is not a number";
            return t;
        }
        j["gid"] = gid;
    }
    if (const char* v = o->Attribute("visible")) j["visible"] = std::string(v) != "0";
    if (o->FirstChildElement("point")) j["point"] = true;
    if (o->FirstChildElement("ellipse")) j["ellipse"] = true;
    // Points are pairs split by whitespace: "0,0 10,5" becomes [{x:0,y:0},{x:10,y:5}]. A missing
    // points attribute gives an empty array.
    for (const char* k : {"polygon", "polyline"})
        if (auto* p = o->FirstChildElement(k)) {
            json pts = json::array();
            std::istringstream in(p->Attribute("points") ? p->Attribute("points") : "");
            std::string pair;
            while (in >> pair) {
                auto comma = pair.find(',');
                if (comma == std::string::npos) {
                    t.error = std::string("<") + k + "> point \"" + pair + "\" is not x,y";
                    return t;
                }
                pts.push_back({{"x", std::atof(pair.substr(0, comma).c_str())},
                               {"y", std::atof(pair.substr(comma + 1).c_str())}});
            }
            j[k] = pts;
        }
    return t;
}

} // namespace engine::content
