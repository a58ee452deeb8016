#include "game/world/ClassPicBoom.h"

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/render/SpriteRenderer.h"

TD_COMPONENT(ClassPicBoom, ClassBaseGameObject) {}

void ClassPicBoom::awake() {
    onMessage("startA", [this] { startAlphaFrom0To(1, kFadeInStep); });
}

void ClassPicBoom::start() {
    ClassBaseGameObject::start();
    PicBoom = this;
    if (auto* r = render.get()) r->color.a = 0;
    invoke("startA", kShowAfter);
}

void ClassPicBoom::iconSelected() {
    if (isLeaving) return;
    isLeaving = true;
    cancelInvoke("startA");
    // Fading out starts from full alpha: a picture still on its way in simply goes.
    if (!isShown) {
        stopAllRoutines();
        engine().destroy(gameObject());
        return;
    }
    startAlphaTo0(true, kFadeOutStep);
}

void ClassPicBoom::destroy() {
    if (PicBoom.get() == this) PicBoom.reset();
    ClassBaseGameObject::destroy();
}
