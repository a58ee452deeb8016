#include "game/world/ClassDestroyObjects.h"

#include "engine/content/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/world/ClassOskolkiMasloAll.h"

using engine::Collision;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

TD_COMPONENT(ClassDestroyObjects, ClassDynamicObjects) {
    f.field("oskolki", &ClassDestroyObjects::oskolki);
    f.field("picCrak", &ClassDestroyObjects::picCrak);
    f.field("blow", &ClassDestroyObjects::blow);
    f.field("destroyWithObject", &ClassDestroyObjects::destroyWithObject);
    f.field("destroyFromObject", &ClassDestroyObjects::destroyFromObject);
    f.field("destoryFromTagObject", &ClassDestroyObjects::destoryFromTagObject);
    f.field("kRadiusBlow", &ClassDestroyObjects::kRadiusBlow);
    f.field("isAllowDestroyFromFire", &ClassDestroyObjects::isAllowDestroyFromFire);
    f.field("isAllowDestroyFromBlow", &ClassDestroyObjects::isAllowDestroyFromBlow);
    f.field("isAllowDestroyFromCollision", &ClassDestroyObjects::isAllowDestroyFromCollision);
    f.field("isDestroyWithObjectWithOskolok", &ClassDestroyObjects::isDestroyWithObjectWithOskolok);
    f.field("timeDestroyFromFire", &ClassDestroyObjects::timeDestroyFromFire);
    f.field("timeInLive", &ClassDestroyObjects::timeInLive);
    f.field("isAlowFirstDetectDamage", &ClassDestroyObjects::isAlowFirstDetectDamage);
    f.field("isCrakStart", &ClassDestroyObjects::isCrakStart);
    f.field("isWaitAfterCrack", &ClassDestroyObjects::isWaitAfterCrack);
    f.field("isStartDestroyFromCollision", &ClassDestroyObjects::isStartDestroyFromCollision);
    f.field("isDestroyStart", &ClassDestroyObjects::isDestroyStart);
    f.field("isFireing", &ClassDestroyObjects::isFireing);
    f.field("isStayInFireWoodTrigger", &ClassDestroyObjects::isStayInFireWoodTrigger);
    f.field("timeStayInFireWoodTrigger", &ClassDestroyObjects::timeStayInFireWoodTrigger);
    f.field("isDestroyWithObjHeppened", &ClassDestroyObjects::isDestroyWithObjHeppened);
}

TD_COMPONENT(ClassBaseCircleObject, ClassDestroyObjects) {}

// The handlers make virtual calls when the message arrives, so a subclass's own OnMiddleAnimation
// is the one that runs.
ClassDestroyObjects::ClassDestroyObjects() {
    // Blasts call back by name at the middle of their animation; the crack's second of
    // immunity ends by a delayed call.
    onMessage("OnMiddleAnimation", [this] { OnMiddleAnimation(); });
    onMessage("waitAfterCrack", [this] { waitAfterCrack(); });
}

void ClassDestroyObjects::start() {
    ClassDynamicObjects::start();
}

void ClassDestroyObjects::fixedUpdate() {
    ClassDynamicObjects::fixedUpdate();
    // Objects that land on each other as a level starts must not break.
    if (!isAlowFirstDetectDamage && ++timeInLive >= kStepsBeforeDamage)
        isAlowFirstDetectDamage = true;
    if (isDestroyStart || !isStayInFireWoodTrigger) return;
    if (!isFireing && ++timeStayInFireWoodTrigger > timeDestroyFromFire) startDestroyFromFire();
    // Burning wood marks the object again next step while it is still in the heat.
    isStayInFireWoodTrigger = false;
}

void ClassDestroyObjects::onFire(ClassBaseGameObject* classObjfire) {
    if (isDestroyStart) return;
    ClassDynamicObjects::onFire(classObjfire);
    // Read after the base call, so the value tested is the one the base leaves. If burning is not
    // allowed, startDestroyFromFire returns and the object stays whole.
    if (timeInFire2 == 0) startDestroyFromFire();
}

// The incoming force serves only the base class's reaction; the object's own blast starts with
// force 1 from startDestroyFromBlow.
void ClassDestroyObjects::onBlow(Vec3 posBlow, float kForce) {
    if (isDestroyStart) return;
    ClassDynamicObjects::onBlow(posBlow, kForce);
    startDestroyFromBlow();
}

// The thresholds are stored before the early returns, so an object with no collider or no material
// values of its own still gets them. Friction or bounciness of 0 or less means that the collider's
// present value stays. A box is preferred to a circle when both are there.
void ClassDestroyObjects::createOwnPhysicParam(float baseCrack, float baseImpact) {
    impactToDestroy = baseImpact;
    impactToCrack = baseCrack;
    if (ownFriction <= 0 && ownBounciness <= 0) return;
    engine::Collider* c = gameObject()->getComponent<engine::BoxCollider2D>();
    if (!c) c = gameObject()->getComponent<engine::CircleCollider2D>();
    if (!c) return;
    // A copy of its own, so objects sharing the material keep theirs.
    engine::PhysicsMaterial2D& m = c->privateMaterial();
    if (ownFriction > 0) m.friction = ownFriction;
    if (ownBounciness > 0) m.bounciness = ownBounciness;
}

void ClassDestroyObjects::startDestroyFromFire() {
    if (!isAllowDestroyFromFire) return;
    // Stops fixedUpdate from counting heat any further.
    isFireing = true;
    startBlowAndDesroy(1);
}

void ClassDestroyObjects::startDestroyFromBlow() {
    if (isAllowDestroyFromBlow) startBlowAndDesroy(1);
}

void ClassDestroyObjects::startBlowAndDesroy(float kForce) {
    // Set before the blast is placed, since the object stays in the world until the blast's middle
    // and must not start a second destruction meanwhile.
    isDestroyStart = true;
    if (blow.empty()) {
        createOskoloks();
        return;
    }
    GameObject* copy = engine::instantiate(blow, gameObject()->position(), 0);
    if (!copy) {
        // The blast would have broken the object at its middle; without it, break now rather
        // than stay whole and inert for ever.
        engine::log::error("{}: blast template \"{}\" could not be placed; breaking at once",
                           gameObject()->name(), blow.path);
        createOskoloks();
        return;
    }
    // The blast's own component is found by name so that any blast template can take the
    // hand-over; one without it simply plays.
    if (engine::Component* b = copy->getComponentByName("ClassBlow")) {
        // The strings must match the names ClassBlow registers. Each setField returns an error
        // text, empty on success, and one failure doesn't keep the other fields from being set.
        auto& reg = engine::ComponentRegistry::global();
        for (const std::string& err :
             {reg.setField(*b, "parentObj", engine::FieldValue(gameObject())),
              reg.setField(*b, "kForce", engine::FieldValue(kForce)),
              reg.setField(*b, "kRadius", engine::FieldValue(kRadiusBlow))})
            if (!err.empty()) engine::log::error("{}: {}", gameObject()->name(), err);
    }
}

void ClassDestroyObjects::OnMiddleAnimation() {
    createOskoloks();
}

void ClassDestroyObjects::onCollisionEnter(const Collision& collision) {
    contact(collision);
}

void ClassDestroyObjects::onCollisionStay(const Collision& collision) {
    contact(collision);
}

// Begin and stay both come here, so a lasting contact is tested again each time it is reported,
// not just on the first touch.
void ClassDestroyObjects::contact(const Collision& collision) {
    if (!isDestroyStart && isAllowDestroyFromCollision && isAlowFirstDetectDamage)
        detectDamage(collision, false);
}

void ClassDestroyObjects::detectDamage(const Collision& collision, bool) {
    if (isDestroyStart) return;
    GameObject* other = collision.gameObject;
    const bool byObject = other && destroyFromObject && destroyFromObject.get() == other;
    const bool byTag = other && other->compareTag(destoryFromTagObject);
    if (impactToDestroy == 0 || isWaitAfterCrack) return;
    if (byObject || byTag) {
        setDamageFromCollision(&collision, kDestroyingHit);
        return;
    }
    const float force = getForceCollideObject(collision);
    if (force >= impactToDestroy)
        setDamageFromCollision(&collision, force);
    else if (force >= impactToCrack && !isCrakStart)
        setCrackFromCollision(&collision, force);
}

// Without a picture the crack is only noted: no immunity and no halved threshold. isCrakStart
// keeps the halving from happening twice.
void ClassDestroyObjects::setCrackFromCollision(const Collision*, float) {
    if (!picCrak.empty() && !isCrakStart) {
        if (auto* r = render.get()) r->sprite = picCrak;
        // Without this pause the contact that made the crack could break the object on its next
        // report, against the halved threshold.
        isWaitAfterCrack = true;
        impactToDestroy /= 2;
        invoke("waitAfterCrack", 1.0f);
    }
    isCrakStart = true;
}

void ClassDestroyObjects::waitAfterCrack() {
    isWaitAfterCrack = false;
}

void ClassDestroyObjects::setDamageFromCollision(const Collision* collision, float force) {
    if (isStartDestroyFromCollision) return;
    // Only the first destroying hit counts; later ones must not start a second wait.
    isStartDestroyFromCollision = true;
    if (timeWaitDestroy == 0) {
        createOskoloks();
        return;
    }
    // The crack picture shows while the object waits to break.
    setCrackFromCollision(collision, force);
    startRoutine(waitDestroyFromCollision());
}

engine::Routine ClassDestroyObjects::waitDestroyFromCollision() {
    co_await engine::wait::seconds(timeWaitDestroy);
    createOskoloks();
}

// isDestroyStart is set here as well, because a break by contact arrives without passing
// startBlowAndDesroy.
void ClassDestroyObjects::createOskoloks() {
    isDestroyStart = true;
    GameObject* o = gameObject();
    if (!oskolki.empty()) {
        if (GameObject* copy = engine::instantiate(oskolki, o->position(), o->rotation())) {
            // Fragments take the object's scale, so a resized object breaks into pieces of
            // matching size.
            copy->setLocalScale(o->localScale());
            if (auto* all = copy->getComponent<ClassOskolkiMasloAll>()) {
                // An object without a renderer or body hands on white and zero velocity.
                const engine::Color colour = render ? render->color : engine::Color::white();
                const Vec2 velocity = body ? body->velocity : Vec2();
                all->setData(getImpForOskoloks(), getRotationForOskoloks(), colour, velocity);
            }
        }
    }
    if (!isDestroyWithObjHeppened && destroyWithObject) {
        isDestroyWithObjHeppened = true;
        auto* linked = destroyWithObject->getComponent<ClassDestroyObjects>();
        // The component is fetched first because this empties the reference. Two objects may name
        // each other: the call back into this one returns at once, as isDestroyStart is already
        // true.
        destroyWithObject.reset();
        if (linked) linked->destoyFromOtherObject();
    }
    isLive = false;
}

// Unless isDestroyWithObjectWithOskolok is set, the linked object just disappears, leaving no
// fragments and passing nothing on to its own linked object.
void ClassDestroyObjects::destoyFromOtherObject() {
    if (isDestroyStart) return;
    if (isDestroyWithObjectWithOskolok)
        createOskoloks();
    else
        gameObject()->setActive(false);
}

// Grows with the square of the speed and ignores mass: speed 2 gives 40, speed 4 gives 160.
float ClassDestroyObjects::getForceCollideObject(const Collision& collision) {
    return 10 * collision.relativeVelocity.sqrLength();
}

Vec2 ClassDestroyObjects::getImpForOskoloks() {
    return {1.6f, 2.1f};
}

Vec2 ClassDestroyObjects::getRotationForOskoloks() {
    return {0.1f, 0.3f};
}
