#pragma once
// Tells the player on screen, for a few seconds and across scene changes, that this run's
// progress will not be saved (the store could not use its file), or that it is not being saved
// just now (writes fail, say on a full disk) and later that saving resumed. It also gives the
// store its chance to retry while the game writes nothing.
namespace engine {

class Engine;

// Watches the engine's Prefs each frame; installed once per engine.
void watchSaveNotice(Engine& engine);

} // namespace engine
