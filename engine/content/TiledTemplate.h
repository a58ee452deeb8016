#pragma once
// Tiled object templates (.tx, Tiled's XML): a map object placed from one keeps only what was
// changed on it and names the file for the rest. The reader checks a template as strictly as
// the map reader checks an object: a type, numbers in range, a gid Tiled could have written.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace tinyxml2 {
class XMLDocument;
}

namespace engine::content {

// An outline (polygon or polyline) of a map object or template holds at most this many points.
constexpr int kMaxOutlinePoints = 1000;
constexpr double kMaxTemplatePixels = 1e7; // a position, size or outline point
constexpr double kMaxTemplateRotation = 1e6;

struct TiledTemplate {
    // The template's object as a map would hold it: name, type, gid, width, height,
    // rotation, visible, point, ellipse, polygon. Its properties are not taken: they show
    // the game template's own values in the editor, which the game reads from the template.
    nlohmann::json object = nlohmann::json::object();
    std::string error; // empty when the file was read
};

TiledTemplate readTiledTemplate(const std::string& file);
// The same from the file's text (the fuzz target, the content check).
TiledTemplate parseTiledTemplate(const std::string& text);
TiledTemplate readTiledTemplateDoc(const tinyxml2::XMLDocument& doc);

// Reads a Tiled gid ("12", or with flip bits "2147483660"); "" or why it is no gid.
std::string checkGid(const char* text, uint64_t& gid);

} // namespace engine::content
