#pragma once
// The content check's registry: what the layers above content (physics, anim, input, the game)
// check of what they alone understand, registered from static initialisers. Checks on a scene
// that built: warnings of `--check-content` for a scene that loads but would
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

// A tree of objects the content check built (a template, or one root of a scene). `id` names
// the root as the loader does ("" for a template's, the Tiled id for a scene's).
struct TreeUnderCheck {
    const GameObject& root;
    const std::string& file;
    const std::string& id;
};
using BuiltTreeCheck = void (*)(const TreeUnderCheck&, ErrorList& errors);
// Registers a check run on every tree the content check builds (the colliders' shapes...).
bool addBuiltTreeCheck(BuiltTreeCheck check);
void checkBuiltTree(const TreeUnderCheck& tree, ErrorList& errors);
// How an object of a checked tree is named in an error: the root's id and the child path
// ("12/arm/hand"), "(root)" for a template's root.
std::string objectSite(const TreeUnderCheck& tree, const GameObject* object);

// A kind of content file read by a layer above content: the files under content/`folder` with
// extension `ext` ("clips", ".json"), read whole and checked by `check` (`shown` is the name
// errors give the file).
using ContentFileCheck = void (*)(const std::string& text, const std::string& shown,
                                  ErrorList& errors);
bool addContentFileCheck(const char* folder, const char* ext, ContentFileCheck check);
struct ContentFileKind {
    std::string folder, ext;
    ContentFileCheck check;
};
const std::vector<ContentFileKind>& contentFileKinds();

// A reader for the fuzz entry (`checkContentBytes`): inputs whose first byte is `kind` modulo 10
// go to `read` (the rest of the bytes as text), which must survive any text.
using FuzzReader = void (*)(const std::string& text, ErrorList& errors);
bool addFuzzReader(int kind, FuzzReader read);
// The reader registered for `kind`, or null.
FuzzReader fuzzReader(int kind);

// Prints warnings on stdout, as the errors are, each line starting with "warning: ".
void printContentWarnings(const ErrorList& warnings);

} // namespace engine
