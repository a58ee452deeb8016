#pragma once
// What `--check-content` warns about in a level map: things that load fine but break the
// level in play, a background other than the one the game shows for the level's number, and
// what refuses a level at once. Registered with the engine's content check; exposed for tests.
#include <vector>

#include "engine/content/ContentWarnings.h"
#include "engine/core/Math.h"

namespace levelcheck {

// Bodies may start this far inside each other: Box2D's skin alone is about a centimetre.
constexpr float kOverlapTolerance = 0.02f;
// A pile is told pair by pair up to this many; the rest are summed up in one line.
constexpr int kMaxOverlapWarnings = 10;
// The icon bar takes the top of the screen (see docs/LEVELS.md).
constexpr float kIconBarHeight = 1.4f;

// The one place that knows how a level's scene is named: "level_" and its number in three
// digits or more. `levelNumber` reads it back ("level_004" is 4; -1 when it names no level).
std::string levelSceneName(int number);
int levelNumber(const std::string& sceneName);
// How many levels the build list holds: the scenes "level_001", "level_002"... that follow
// its first scene without a gap; what comes after them (the test scene, the menus) is none.
int levelCount();

void checkLevel(const engine::SceneUnderCheck& scene, engine::ErrorList& warnings);
// What refuses a level: no egg, or no ground, that came out with a collider (a template that
// lost its type places an empty object).
void checkLevelHolds(const engine::SceneUnderCheck& scene, engine::ErrorList& errors);

// The scene the preloader loads after its second (`ClassPreloader::startMenu`).
constexpr const char* kPreloaderGoesTo = "Menu";
// What refuses a scene holding the preloader: a build list without the scene it goes on to.
void checkPreloaderGoesOn(const engine::SceneUnderCheck& scene, engine::ErrorList& errors);

} // namespace levelcheck
