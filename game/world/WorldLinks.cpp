/*
 * Thin free functions through which the world code places templates, touches sprite renderers,
 * starts sounds and reads fragment settings. The sprite helpers chain: rendererOf passes a null
 * object on as a null renderer, and the setters then do nothing, so callers need no checks of
 * their own. The settings are read from the current level controller on every call and fall back
 * to 1 or true.
 */
#include "game/world/WorldLinks.h"

#include "engine/core/Log.h"
#include "game/core/ClassLevelController.h"

#include "engine/audio/Audio.h"
#include "engine/content/Instantiate.h"
#include "engine/render/SpriteRenderer.h"

namespace world {

engine::GameObject* place(const engine::TemplateRef& t, engine::Vec3 pos, float rot) {
    return engine::instantiate(t, pos, rot);
}

engine::SpriteRenderer* rendererOf(engine::GameObject* o) {
    return o ? o->getComponent<engine::SpriteRenderer>() : nullptr;
}
void showPicture(engine::SpriteRenderer* r, const engine::SpriteRef& pic) {
    if (r) r->sprite = pic;
}
engine::Color colourOf(engine::SpriteRenderer* r) {
    return r ? r->color : engine::Color::white();
}
void setColour(engine::SpriteRenderer* r, engine::Color c) {
    if (r) r->color = c;
}
void setAlpha(engine::SpriteRenderer* r, float a) {
    if (r) r->color.a = a;
}

// Each call adds a fresh source, so the settings of other sources on the object stay as they are.
// `on` must not be null.
engine::Component* playOnce(engine::GameObject* on, const engine::ClipRef& clip, float volume) {
    auto* src = on->addComponent<engine::AudioSource>();
    src->loop = false;
    src->playOneShot(clip, volume);
    return src;
}

namespace {
// The controller's fragment fields, read where the controller has them.
template <class C> float timeFactor(const C* c) {
    // The condition depends on the type C, so a controller class without this field still compiles
    // and gets 1, the same as with no controller.
    if constexpr (requires { c->k_timeLiveOskolok; })
        return c->k_timeLiveOskolok;
    else
        return 1.0f;
}
template <class C> float fadeFactor(const C* c) {
    if constexpr (requires { c->k_FadeOutOskolok; })
        return c->k_FadeOutOskolok;
    else
        return 1.0f;
}
template <class C> bool connected(const C* c) {
    if constexpr (requires { c->isOskolokConnected; })
        return c->isOskolokConnected;
    else
        return true;
}
} // namespace

float timeLiveOskolokFactor() {
    auto* lc = ClassLevelController::LevelController.get();
    return lc ? timeFactor(lc) : 1.0f;
}
float fadeOutOskolokFactor() {
    auto* lc = ClassLevelController::LevelController.get();
    return lc ? fadeFactor(lc) : 1.0f;
}
bool oskolokConnected() {
    auto* lc = ClassLevelController::LevelController.get();
    return lc ? connected(lc) : true;
}

} // namespace world
