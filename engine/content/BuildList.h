#pragma once
// content/build.json: the ordered scene list, sorting layers, tags and settings.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/ContentError.h"

namespace engine {

struct BuildList {
    std::vector<std::string> scenes; // index 0 is the first scene; a level's index is its number
    std::vector<std::string> sortingLayers; // back to front
    std::vector<std::string> tags;
    nlohmann::json settings = nlohmann::json::object();

    int indexOf(const std::string& scene) const;
    bool hasTag(const std::string& tag) const;
    int sortingLayerIndex(const std::string& layer) const; // -1 when unknown
    // The file of a scene under the content root.
    static std::string sceneFile(const std::string& scene) { return "scenes/" + scene + ".tmj"; }
};

// Reads build.json from the current content root. On errors the list returned is empty and
// `errors` says why (file, entry, message).
BuildList loadBuildList(ErrorList& errors);
BuildList parseBuildList(const nlohmann::json& j, const std::string& file, ErrorList& errors);

} // namespace engine
