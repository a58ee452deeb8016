#pragma once
// Tells the player on screen, once, that this run's progress will not be saved (the store
// could not write its file, at launch or later), for a few seconds, across scene changes.
namespace engine {

class Engine;

// Watches the engine's Prefs each frame; installed once per engine.
void watchSaveNotice(Engine& engine);

} // namespace engine
