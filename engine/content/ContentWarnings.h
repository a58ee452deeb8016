#pragma once
// Warnings of `--check-content`: a scene that loads but would be broken in play (no egg, a
// body sunk into another...). Only the game knows what a playable level holds, so the checks
// live in game/ and register here; the engine runs them on every scene that built cleanly.
#include <string>
#include <vector>

#include "engine/content/BuildList.h"
#include "engine/content/ContentError.h"

namespace engine {

class Engine;
class GameObject;

struct SceneUnderCheck {
    const std::string& file;               // "scenes/level_001.tmj"
    const std::string& name;               // "level_001"
    const BuildList* buildList;            // null when build.json did not load
    Engine& engine;                        // the scratch engine holding the built scene
    const std::vector<GameObject*>& roots; // in map order, not woken
    const std::vector<int>& ids;           // the Tiled object id of each root
};

using SceneWarningCheck = void (*)(const SceneUnderCheck&, ErrorList& warnings);

// Registers a check (from a static initialiser); returns true so it can initialise a flag.
bool addSceneWarningCheck(SceneWarningCheck check);
// Runs every registered check on one scene.
void warnAboutScene(const SceneUnderCheck& scene, ErrorList& warnings);

// Prints warnings on stdout, as the errors are, each line starting with "warning: ".
void printContentWarnings(const ErrorList& warnings);

} // namespace engine
