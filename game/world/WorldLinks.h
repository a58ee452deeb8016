#pragma once
// What the physical world needs of modules and game parts that live elsewhere: placing
// templates, pictures and colours, one-shot sounds, and the level controller's fragment
// settings. Kept in one place so each need has one obvious home.
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class SpriteRenderer;
class AudioSource;
} // namespace engine

namespace world {

// Places a copy of `t` at `pos`, turned by `rot` degrees; null (logged) when it cannot be built.
engine::GameObject* place(const engine::TemplateRef& t, engine::Vec3 pos, float rot);

engine::SpriteRenderer* rendererOf(engine::GameObject* o);
void showPicture(engine::SpriteRenderer* r, const engine::SpriteRef& pic);
engine::Color colourOf(engine::SpriteRenderer* r); // white without a renderer
void setColour(engine::SpriteRenderer* r, engine::Color c);
void setAlpha(engine::SpriteRenderer* r, float a);

// Adds a sound source to `on` and plays `clip` once on it at `volume`.
engine::Component* playOnce(engine::GameObject* on, const engine::ClipRef& clip, float volume);

// The current level controller's fragment settings, or their defaults without a controller.
float timeLiveOskolokFactor();
float fadeOutOskolokFactor();
bool oskolokConnected();

} // namespace world
