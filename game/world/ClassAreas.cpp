#include "game/world/ClassAreas.h"

#include <spdlog/spdlog.h>

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/eggs/Egg.h"
#include "game/world/ClassDestroyObjects.h"

using engine::Collider;
using engine::GameObject;
using engine::Rigidbody2D;

namespace {
// The pause against repeated moods that areas ask eggs for.
constexpr int kEggPause = 40;

// Accepts null, so callers can pass an empty reference's pointer and test only the result.
ClassDestroyObjects* destructible(GameObject* o) {
    return o ? o->getComponent<ClassDestroyObjects>() : nullptr;
}

Egg* eggOf(GameObject* o) {
    return o ? o->getComponent<Egg>() : nullptr;
}
} // namespace

TD_COMPONENT(ClassAreCrackObjIfOtherObjInMe, ClassBaseGameObject) {
    f.field("objectInArea", &ClassAreCrackObjIfOtherObjInMe::objectInArea);
    f.field("objectDestroy", &ClassAreCrackObjIfOtherObjInMe::objectDestroy);
}
TD_COMPONENT(ClassAreaBodyToDynamic, ClassBaseGameObject) {
    f.field("bodyObjToDyn", &ClassAreaBodyToDynamic::bodyObjToDyn);
    f.field("tagEnter", &ClassAreaBodyToDynamic::tagEnter);
}
TD_COMPONENT(ClassAreaBodyToStatic, ClassBaseGameObject) {
    f.field("isForAll", &ClassAreaBodyToStatic::isForAll);
    f.field("objectToStatic", &ClassAreaBodyToStatic::objectToStatic);
}
TD_COMPONENT(ClassAreaBol, ClassBaseGameObject) {}
TD_COMPONENT(ClassAreaIspug, ClassBaseGameObject) {}
TD_COMPONENT(ClassAreaCrack, ClassBaseGameObject) {
    f.field("objectCrack", &ClassAreaCrack::objectCrack);
    f.field("kToDestroy", &ClassAreaCrack::kToDestroy);
    f.field("isForAll", &ClassAreaCrack::isForAll);
}
TD_COMPONENT(ClassAreaCrackComponent, engine::Component) {
    f.field("objectCrack1", &ClassAreaCrackComponent::objectCrack1);
    f.field("objectCrack2", &ClassAreaCrackComponent::objectCrack2);
    f.field("objectCrack3", &ClassAreaCrackComponent::objectCrack3);
    f.field("kToDestroy", &ClassAreaCrackComponent::kToDestroy);
}
TD_COMPONENT(ClassAreaDestroyObject, ClassBaseGameObject) {
    f.field("objectDestroy", &ClassAreaDestroyObject::objectDestroy);
    f.field("isForAll", &ClassAreaDestroyObject::isForAll);
    f.field("isDesroyAfterFirst", &ClassAreaDestroyObject::isDesroyAfterFirst);
}
TD_COMPONENT(ClassAreaKBreakFromStone, ClassBaseGameObject) {
    f.field("kBreakFromStone", &ClassAreaKBreakFromStone::kBreakFromStone);
}
TD_COMPONENT(ClassAreaMass, engine::Component) {
    f.field("tagObjectTrigger", &ClassAreaMass::tagObjectTrigger);
    f.field("k_ToDetsity", &ClassAreaMass::k_ToDetsity);
}
TD_COMPONENT(ClassDestroyObjIfOtherObjInMe, ClassBaseGameObject) {
    f.field("objectInArea", &ClassDestroyObjIfOtherObjInMe::objectInArea);
    f.field("objectDestroy", &ClassDestroyObjIfOtherObjInMe::objectDestroy);
}
TD_COMPONENT(ClassDestroyObjIfOtherInMe2, ClassBaseGameObject) {
    f.field("objectInArea", &ClassDestroyObjIfOtherInMe2::objectInArea);
    f.field("objectDestroy", &ClassDestroyObjIfOtherInMe2::objectDestroy);
    f.field("timeDelay", &ClassDestroyObjIfOtherInMe2::timeDelay);
}
TD_COMPONENT(ClassDestroyObjIfTagInMe, ClassDestroyObjIfOtherObjInMe) {
    f.field("tagInArea", &ClassDestroyObjIfTagInMe::tagInArea);
}
TD_COMPONENT(ClassDestroyIfOtherObjNULL, ClassBaseGameObject) {
    f.field("objForLook", &ClassDestroyIfOtherObjNULL::objForLook);
}
TD_COMPONENT(DestroyOnTrigger, engine::Component) {}

// The area is used up by the expected object's entry even if the target has no ClassDestroyObjects
// to crack. A missing reference uses it up at the first entry of anything.
void ClassAreCrackObjIfOtherObjInMe::onTriggerEnter(Collider& other) {
    if (!isLive) return;
    if (!objectInArea || !objectDestroy) {
        isLive = false;
        return;
    }
    if (other.gameObject() != objectInArea.get()) return;
    if (auto* d = destructible(objectDestroy.get())) d->setCrackFromCollision(nullptr, 0);
    isLive = false;
}

void ClassAreaBodyToDynamic::onTriggerEnter(Collider& other) {
    if (other.gameObject()->tag() == tagEnter && bodyObjToDyn)
        bodyObjToDyn->setType(engine::BodyType::Dynamic);
}

// With isForAll the first entering body is frozen and the area is spent. With a named object the
// area stays live and freezes it again on a later entry.
void ClassAreaBodyToStatic::onTriggerEnter(Collider& other) {
    if (!isLive) return;
    auto* rb = other.gameObject()->getComponent<Rigidbody2D>();
    if (!rb) return;
    if (isForAll) {
        rb->setType(engine::BodyType::Static);
        isLive = false;
    } else if (other.gameObject() == objectToStatic.get()) {
        rb->setType(engine::BodyType::Static);
    }
}

// Does not test or clear isLive, so it reacts to each egg that enters; kEggPause limits the
// repeats.
void ClassAreaBol::onTriggerEnter(Collider& other) {
    if (Egg* e = eggOf(other.gameObject())) e->playAnimBol(kEggPause);
}

void ClassAreaIspug::onTriggerEnter(Collider& other) {
    if (!isLive) return;
    Egg* e = eggOf(other.gameObject());
    // Objects that are not eggs leave the area live, so the one reaction is kept for the first
    // egg.
    if (!e) return;
    e->playAnim(ClassEggAnimation::EggAnimStrah, kEggPause);
    isLive = false;
}

void ClassAreaCrack::start() {
    ClassBaseGameObject::start();
    // A named object overrides the isForAll flag. With neither set, the filter in onTriggerEnter
    // compares against null and nothing passes.
    if (objectCrack) isForAll = false;
}

void ClassAreaCrack::onTriggerEnter(Collider& other) {
    if (!isLive) return;
    if (!isForAll && other.gameObject() != objectCrack.get()) return;
    ClassDestroyObjects* d = destructible(other.gameObject());
    if (!d) return;
    d->setCrackFromCollision(nullptr, 0);
    // Divides, where ClassAreaCrackComponent multiplies: with kToDestroy 2, an impactToDestroy of
    // 10 becomes 5 here and 20 there.
    d->impactToDestroy /= kToDestroy;
    isLive = false;
}

void ClassAreaCrackComponent::onTriggerEnter(Collider& other) {
    GameObject* o = other.gameObject();
    // The filter applies only when objectCrack1 is set; with it empty, the other two are ignored
    // and any object passes. There is no isLive here, so the factor is applied again at each
    // entry: 10 with factor 2 goes to 20, then 40.
    if (objectCrack1 && o != objectCrack1.get() && o != objectCrack2.get() &&
        o != objectCrack3.get())
        return;
    ClassDestroyObjects* d = destructible(o);
    if (!d) return;
    d->setCrackFromCollision(nullptr, 0);
    d->impactToDestroy *= kToDestroy;
}

void ClassAreaDestroyObject::start() {
    ClassBaseGameObject::start();
    if (objectDestroy) isForAll = false;
}

void ClassAreaDestroyObject::onTriggerEnter(Collider& other) {
    if (!isLive) return;
    if (!isForAll && other.gameObject() != objectDestroy.get()) return;
    ClassDestroyObjects* d = destructible(other.gameObject());
    // An object already breaking is skipped, so it is not broken twice and does not use up an area
    // that stops after its first.
    if (!d || d->isDestroyStart) return;
    d->createOskoloks();
    if (isDesroyAfterFirst) isLive = false;
}

void ClassAreaKBreakFromStone::onTriggerEnter(Collider& other) {
    // The value stays on the egg after it leaves, until something else sets it.
    if (Egg* e = eggOf(other.gameObject())) e->kBreakStone = kBreakFromStone;
}

void ClassAreaMass::note(Collider& other) {
    if (other.gameObject()->tag() == tagObjectTrigger) isInTrigger = true;
}

// The density changes once on contact and is restored in the first step without contact. With
// density 2 and k_ToDetsity 3 it goes to 6, then back to 2. isChangeMass is not cleared here, so a
// later contact does not start a second cycle.
void ClassAreaMass::fixedUpdate() {
    // The body's solid collider when the object has one beside its trigger.
    Collider* own = nullptr;
    for (Collider* c : gameObject()->getComponents<Collider>())
        if (!own || (own->isTrigger && !c->isTrigger)) own = c;
    if (own && isInTrigger && !isChangeMass) {
        isChangeMass = true;
        isReturnMass = false;
        oldDensity = own->density;
        own->density *= k_ToDetsity;
        own->refresh();
        spdlog::debug("{}: density {} -> {}", gameObject()->name(), oldDensity, own->density);
    } else if (own && !isInTrigger && isChangeMass && !isReturnMass) {
        isReturnMass = true;
        own->density = oldDensity;
        own->refresh();
        spdlog::debug("{}: density back to {}", gameObject()->name(), oldDensity);
    }
    // Cleared each step so that only a fresh enter or stay report keeps the contact alive; without
    // this the density would never return.
    isInTrigger = false;
}

void ClassDestroyObjIfOtherObjInMe::breakTarget() {
    if (ClassDestroyObjects* d = destructible(objectDestroy.get())) {
        if (!d->isDestroyStart) d->createOskoloks();
        isLive = false;
    }
    // Also reached when the target has no ClassDestroyObjects: it then only loses its collider,
    // and the area stays live.
    if (objectDestroy)
        if (auto* c = objectDestroy->getComponent<Collider>()) engine().destroy(c);
}

void ClassDestroyObjIfOtherObjInMe::onTriggerEnter(Collider& other) {
    if (isLive && objectDestroy && other.gameObject() == objectInArea.get()) breakTarget();
}

void ClassDestroyObjIfTagInMe::onTriggerEnter(Collider& other) {
    // The inherited objectInArea plays no part here; any object with the tag sets off the break.
    if (isLive && objectDestroy && other.gameObject()->tag() == tagInArea) breakTarget();
}

void ClassDestroyObjIfOtherInMe2::onTriggerEnter(Collider& other) {
    if (isCounting || !isLive || other.gameObject() != objectInArea.get()) return;
    // Without a breakable target the countdown does not start, so a later entry can try again.
    if (!destructible(objectDestroy.get())) return;
    isCounting = true;
    countDown();
}

// Counted in the physics step itself rather than by a routine waiting for the next step: the
// entry is reported after a step, and a wait begun there would end with that same step.
void ClassDestroyObjIfOtherInMe2::fixedUpdate() {
    if (isCounting && isLive) countDown();
}

// Uses up timeDelay itself. From 10, the entry leaves 9 and the ninth physics step after it
// reaches 0 and breaks the target; a value of 1 or less breaks it at the entry. The target is
// looked up again because it may have gone during the wait, and the area is finished either way.
void ClassDestroyObjIfOtherInMe2::countDown() {
    if (--timeDelay > 0) return;
    isLive = false;
    if (ClassDestroyObjects* d = destructible(objectDestroy.get()))
        if (!d->isDestroyStart) d->createOskoloks();
}

void ClassDestroyIfOtherObjNULL::fixedUpdate() {
    // An objForLook that was never assigned counts as gone too, so such an object is removed at
    // its first physics step.
    if (!objForLook) engine().destroy(gameObject());
}

void DestroyOnTrigger::onTriggerEnter(Collider& other) {
    // A living egg swallowed whole is out of play: it is taken out as a dead egg is, reported
    // dead, so the level hears of it and can be won (removed silently, it was waited for
    // forever).
    if (auto* egg = other.gameObject()->getComponent<Egg>(); egg && !egg->isDied) {
        egg->removeIfIsLiveFalse();
        return;
    }
    engine().destroy(other.gameObject());
}
