#pragma once
// What `--check-content` warns about in a level map: things that load fine but break the
// level in play, and a background other than the one the game shows for the level's number.
// Registered with the engine's content check; exposed for tests.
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

// The level number a scene name gives ("level_004" is 4), or -1 when it names no level.
int levelNumber(const std::string& sceneName);

// How far two convex outlines (world space, either winding) press into each other; 0 or less
// when they are apart.
float penetration(const std::vector<engine::Vec2>& a, const std::vector<engine::Vec2>& b);

void checkLevel(const engine::SceneUnderCheck& scene, engine::ErrorList& warnings);

} // namespace levelcheck
