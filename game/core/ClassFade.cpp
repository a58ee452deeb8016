/*
 * Switches the pictures of a scene fade on and off and sets the black picture's alpha; it holds no
 * timing, so callers drive each step. Neither setAlpha nor showClock activates the black picture,
 * so startAction or startPicBlackActive has to come first for it to be seen. Each reference is
 * tested before use, so an unset picture is skipped.
 */
#include "game/core/ClassFade.h"

#include "engine/content/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/ui/UI.h"

TD_COMPONENT(ClassFade, Component) {
    f.field("picBlack", &ClassFade::picBlack);
    f.field("picClock", &ClassFade::picClock);
    f.field("picTarvel", &ClassFade::picTarvel);
}

namespace {
bool onPreloader() {
    return engine::scenes().activeSceneName() == "Preloader";
}
void show(engine::GameObject* o, bool on) {
    if (o) o->setActive(on);
}
} // namespace

void ClassFade::awake() {
    gameObject()->setSurvivesSceneChange(true);
    if (auto* b = picBlack.get()) show(b->gameObject(), false);
    show(picClock.get(), false);
    // On the first scene the logo keeps whatever active state the scene gave it.
    if (!onPreloader()) show(picTarvel.get(), false);
}

void ClassFade::setAlpha(float aAlpha) {
    if (auto* b = picBlack.get()) b->color.a = aAlpha;
}

void ClassFade::startAction() {
    startPicBlackActive();
    setAlpha(0);
}

void ClassFade::startPicBlackActive() {
    if (auto* b = picBlack.get()) show(b->gameObject(), true);
}

void ClassFade::showClock() {
    setAlpha(1);
    if (onPreloader())
        show(picTarvel.get(), true);
    else
        show(picClock.get(), true);
}

void ClassFade::hideClock() {
    show(picClock.get(), false);
    if (onPreloader()) {
        startPicBlackActive();
        // The logo belongs to the first scene only, so it is destroyed instead of hidden.
        if (auto* t = picTarvel.get()) engine().destroy(t);
    }
}

void ClassFade::endAction() {
    if (auto* b = picBlack.get()) show(b->gameObject(), false);
    show(picClock.get(), false);
    if (onPreloader())
        if (auto* t = picTarvel.get()) engine().destroy(t);
}
