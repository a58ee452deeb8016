#pragma once
// Tiled object templates (.tx, Tiled's XML): a map object placed from one keeps only what was
// changed on it and names the file for the rest.
#include <string>

#include <nlohmann/json.hpp>

namespace engine::content {

struct TiledTemplate {
    // The template's object as a map would hold it: name, type, gid, width, height,
    // rotation, visible, point, ellipse, polygon. Its properties are not taken: they show
    // the game template's own values in the editor, which the game reads from the template.
    nlohmann::json object = nlohmann::json::object();
    std::string error; // empty when the file was read
};

TiledTemplate readTiledTemplate(const std::string& file);

} // namespace engine::content
