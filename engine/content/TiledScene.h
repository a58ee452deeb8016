#pragma once
// Scenes as Tiled JSON maps (what Tiled 1.8 writes; `class` from 1.9 on is read too).
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/Loader.h"

namespace engine::content {

constexpr float kPixelsPerUnit = 100.0f;

struct StagedScene {
    std::vector<GameObject*> roots;                       // in map order, not woken
    std::vector<int> ids;                                 // each root's Tiled object id
    std::vector<std::string> types;                       // each root's template ("" for none)
    nlohmann::json properties = nlohmann::json::object(); // the map's own properties
};

// Builds every object of the map, not woken. On any error nothing is left: the objects built
// so far are destroyed (without onDestroy, as none woke) and false is returned.
bool buildTiledScene(const JsonDoc& doc, Builder& builder, StagedScene& out);

} // namespace engine::content
