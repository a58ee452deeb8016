/*
 * Takes an egg from a range preview through infection to its burst. The player's choice enters at
 * createAreaEpidemFromMouse, contact with an area at setInEpidemArea; both lead to zarazhaem, the
 * second after a wait. That method places the area, sets the flags that shut out other deaths and
 * starts actionAnimEpidem, which counts physics steps until createOskoloks is called.
 */
#include "game/eggs/EggEpidem.h"

#include "engine/content/Instantiate.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/ClassLevelController.h"
#include "game/disasters/ClassEpidemArea.h"

TD_COMPONENT(EggEpidem, ClassEggAnimation) {
    f.field("areaEpidem", &EggEpidem::areaEpidem);
    f.field("distanceEpidem", &EggEpidem::distanceEpidem);
    f.field("tSkelet", &EggEpidem::tSkelet);
    f.field("massCircle", &EggEpidem::massCircle);
    f.field("biggestCircle", &EggEpidem::biggestCircle);
    f.field("timerBeforShowEpidemArea", &EggEpidem::timerBeforShowEpidemArea);
}

EggEpidem::EggEpidem() {
    // Reached by name from createAreaEpidemFromMouse, which addresses objects by tag and not by
    // type.
    onMessage("removeAreaDist", [this] { removeAreaDist(); });
    // Events of the illness clips; the sneezing routine itself keeps the time.
    for (const char* e :
         {"endFirstAnimEpidem", "stopAnimChih", "stopAnimChihDouble", "stopAnimChihDoubleBreack"})
        onMessage(e, [] {});
}

engine::Vec3 EggEpidem::visualCentre() const {
    const engine::GameObject* o = tSkelet ? tSkelet.get() : gameObject();
    return o->position();
}

void EggEpidem::update() {
    ClassEggAnimation::update();
    if (isStartDie) return;
    // The preview is moved to the egg's centre each frame until the egg starts to die.
    if (engine::GameObject* preview = cloneDistanceEpidem.get()) {
        const engine::Vec3 c = visualCentre();
        preview->setPosition({c.x, c.y, 0});
    }
}

void EggEpidem::prepareEpidemDisaster() {
    if (isStartDie || isEpidemAction || isExistsDistanceArea || cloneDistanceEpidem) return;
    const engine::Vec3 c = visualCentre();
    if (!distanceEpidem.empty())
        cloneDistanceEpidem = engine::instantiate(distanceEpidem, {c.x, c.y, 0}, 0);
    // Set even when there is no preview template, so the range state can still be ended by
    // removeAreaDist.
    isExistsDistanceArea = true;
}

void EggEpidem::removeAreaDist() {
    if (isEpidemAction || !isExistsDistanceArea) return;
    if (engine::GameObject* preview = cloneDistanceEpidem.get()) engine().destroy(preview);
    cloneDistanceEpidem.reset();
    isExistsDistanceArea = false;
    if (body) body->wakeUp();
}

void EggEpidem::createAreaEpidemFromMouse() {
    if (isStartDie) return;
    zarazhaem();
    // The infected egg may be in this list too; its isEpidemAction is already set, so
    // removeAreaDist does nothing there.
    for (engine::GameObject* egg : engine().findAllWithTag("egg"))
        egg->sendMessage("removeAreaDist");
    NotificationCenter::getI().postNotification(EGG_EPIDEM_SELECTED, gameObject());
}

void EggEpidem::zarazhaem() {
    if (isStartDie) return;
    // Must come before isEpidemAction is set below, because removeAreaDist returns at once when it
    // is.
    removeAreaDist();
    const engine::Vec3 p = gameObject()->position();
    engine::GameObject* area =
        areaEpidem.empty() ? nullptr : engine::instantiate(areaEpidem, {p.x, p.y, 0}, 0);
    if (area) {
        cloneAreaEpidem = area->getComponent<ClassEpidemArea>();
        if (auto* a = cloneAreaEpidem.get()) a->eggParentObjectClass = this;
    }
    isEpidemAction = true;
    // Keeps a neighbouring area from starting a wait on this egg, while isStartDie shuts out fire,
    // blast and a second infection.
    isInEpidemArea = true;
    isStartDie = true;
    if (body) body->wakeUp();
    playAnim(EggAnimEpidem);
    isLockBaseAnim = true;
    ClassLevelController::ResetLoseWait();
    startRoutine(actionAnimEpidem());
}

engine::Routine EggEpidem::actionAnimEpidem() {
    for (;;) {
        const int t = ++timerAnimEpidem;
        // Tested first, so pass 285 bursts the egg and ends the routine. Before that the egg
        // sneezes from 85 to 131, doubly from 201 to 229, and doubly again from 271.
        if (t >= kBurstAt) {
            stopJustAnimation();
            // Cleared before the burst while isStartDie stays set, so the egg no longer answers
            // the pointer.
            isEpidemAction = false;
            createOskoloks();
            co_return;
        }
        ClassLevelController::ResetLoseWait();
        if (t == kChihAt) playAnim(EggAnimChih);
        if (t == kChihStopAt || t == kChihDoubleStopAt) stopJustAnimation();
        if (t == kChihDoubleAt || t == kChihDoubleAgainAt) playAnim(EggAnimChihDouble);
        co_await engine::wait::fixedStep();
    }
}

void EggEpidem::setInEpidemArea(engine::Collider* myColider) {
    // Trigger colliders do not catch the illness; it takes a solid one.
    if (isStartDie || isInEpidemArea || !myColider || myColider->isTrigger) return;
    isInEpidemArea = true;
    startRoutine(waitZarazaInArea());
}

engine::Routine EggEpidem::waitZarazaInArea() {
    // Once touched, the egg falls ill even if it has left the area meanwhile.
    for (;;) {
        // Counted before the test, so a limit of 118 infects on the 118th pass. If the egg began
        // to die meanwhile, zarazhaem returns without effect.
        if (++timerWaitZarazaInArea >= timerBeforShowEpidemArea) {
            zarazhaem();
            co_return;
        }
        ClassLevelController::ResetLoseWait();
        co_await engine::wait::fixedStep();
    }
}

void EggEpidem::removeAreaEpidem() {
    // The area is told to hide instead of being destroyed here, and the reference is dropped so
    // that a second call does nothing.
    if (ClassEpidemArea* a = cloneAreaEpidem.get()) a->startHide();
    cloneAreaEpidem.reset();
}

void EggEpidem::destroy() {
    if (isDestroyWas) return;
    removeAreaEpidem();
    if (engine::GameObject* preview = cloneDistanceEpidem.get()) engine().destroy(preview);
    cloneDistanceEpidem.reset();
    ClassEggAnimation::destroy();
}
