#pragma once
// Checks on a scene that built: warnings of `--check-content` for a scene that loads but would
// be broken in play (no egg, a body sunk into another...), and errors for one that cannot run at
// all (bodies piled so thick that a physics step takes minutes). Only the game knows what a
// playable level holds and only the physics what it can simulate, so the checks live there and
// register here. The scene manager refuses a scene with such an error before it starts; the
// content check reports it, and runs the warning checks only on scenes without one.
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

// Registers a check whose findings refuse the scene (from a static initialiser, as above).
bool addSceneErrorCheck(SceneWarningCheck check);
// Runs every registered error check on one scene, adding what it finds to `errors`.
void findSceneErrors(const SceneUnderCheck& scene, ErrorList& errors);

// Prints warnings on stdout, as the errors are, each line starting with "warning: ".
void printContentWarnings(const ErrorList& warnings);

} // namespace engine
