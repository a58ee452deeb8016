/*
 * Prepares an explosion while it is hidden and later sets it off in one call. createParts must
 * come first: it adds the pieces and the trigger circle, then deactivates the object; startBoom
 * places and activates it. From then on onTriggerEnter frees and pushes what enters, until
 * fixedUpdate takes the circle away. The object goes when a piece posts PartGo_FINISH or when its
 * own onEnd message arrives.
 */
#include "game/world/ClassBoom.h"

#include "engine/audio/Audio.h"
#include "engine/content/Instantiate.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/ClassLevelController.h"
#include "game/world/ClassBlow.h"
#include "game/world/ClassStaticObjects.h"

TD_COMPONENT(ClassBoom, Component) {
    f.field("prefabPartGo", &ClassBoom::prefabPartGo);
    f.field("soundBoom", &ClassBoom::soundBoom);
    f.field("kForce", &ClassBoom::kForce);
    f.field("parentObj", &ClassBoom::parentObj);
    f.field("isBoomWas", &ClassBoom::isBoomWas);
    f.field("timeLiveTrigger", &ClassBoom::timeLiveTrigger);
    f.field("cC", &ClassBoom::cC);
}

TD_COMPONENT(ClassPartGo, Component) {}

namespace {
constexpr float kPieceScaleMin = 0.1f;
constexpr float kPieceScaleMax = 0.8f;
} // namespace

ClassBoom::ClassBoom() {
    onMessage("onEnd", [this] { onEnd(); });
}

void ClassBoom::start() {
    audioSours = gameObject()->addComponent<engine::AudioSource>();
}

void ClassBoom::createParts(int density, float radius) {
    engine::GameObject* o = gameObject();
    engine::Random& rnd = engine().random();
    // With an empty template or a density of 0 no piece is made, and a failed placement stops the
    // loop; the circle below is added in each case.
    for (int i = 0; i < density && !prefabPartGo.empty(); ++i) {
        engine::GameObject* p = engine::instantiate(prefabPartGo, o->position(), 0);
        if (!p) break;
        p->setParent(o);
        p->setRotation(static_cast<float>(rnd.range(0, 359)));
        const float s = rnd.range(kPieceScaleMin, kPieceScaleMax);
        p->setLocalScale({s, s, 1});
    }
    // A kinematic body of its own first, so the circle moves with the boom to where it bursts.
    if (!o->getComponent<engine::Rigidbody2D>())
        o->addComponent<engine::Rigidbody2D>()->bodyType = 1;
    auto* c = o->addComponent<engine::CircleCollider2D>();
    c->isTrigger = true;
    c->radius = radius;
    cC = c;
    // Comes last, so the pieces, being children, are hidden together with the finished circle
    // until startBoom.
    o->setActive(false);
}

// Parent, force and position are stored before setActive, so the first objects to enter the circle
// already meet the right values.
void ClassBoom::startBoom(engine::GameObject* parent, float force, engine::Vec3 pos) {
    auto* lc = ClassLevelController::LevelController.get();
    if (lc) lc->playSound(soundBoom, 1);
    parentObj = parent;
    kForce = force;
    gameObject()->setPosition(pos);
    if (lc) lc->resetTimeWaitLose();
    isBoomWas = true;
    gameObject()->setActive(true);
    NotificationCenter::getI().addCallback(ClassPartGo::PartGo_FINISH,
                                           {this, &ClassBoom::boomFinish});
}

void ClassBoom::fixedUpdate() {
    if (!isBoomWas) return; // its steps count from the explosion
    // The first step leaves the circle in place and the second removes it; later counts no longer
    // match.
    if (++timeLiveTrigger == kTriggerSteps)
        if (engine::CircleCollider2D* c = cC.get()) {
            engine().destroy(c);
            // Emptied at once, because onTriggerEnter tests cC to turn away entries reported after
            // the circle's time.
            cC.reset();
        }
}

void ClassBoom::onTriggerEnter(engine::Collider& other) {
    engine::GameObject* o = other.gameObject();
    if (o == parentObj.get() || !cC) return;
    auto* s = o->getComponent<ClassStaticObjects>();
    if (!s) return;
    // The joint goes before the push, or the object would still be held when the force arrives.
    removeFixedJoint(*o);
    s->onBlow(gameObject()->position(), kForce);
}

void ClassBoom::boomFinish(NotificationCenter::Arg) {
    if (!isBoomWas) return;
    // Unsubscribed on the first finish, so the pieces that land later don't call in here again.
    NotificationCenter::getI().removeCallback(ClassPartGo::PartGo_FINISH,
                                              {this, &ClassBoom::boomFinish});
    engine().destroy(gameObject());
}

void ClassBoom::onEnd() {
    engine().destroy(gameObject());
}

// Covers an end that bypasses boomFinish, such as onEnd: the callback holds this component's
// address and must not outlive it.
void ClassBoom::onDestroy() {
    NotificationCenter::getI().removeCallback(ClassPartGo::PartGo_FINISH,
                                              {this, &ClassBoom::boomFinish});
}

ClassPartGo::ClassPartGo() {
    onMessage("stopAnimate", [this] { stopAnimate(); });
}

void ClassPartGo::stopAnimate() {
    // Posted before the destroy call, while the piece passed along still exists.
    NotificationCenter::getI().postNotification(PartGo_FINISH, gameObject());
    engine().destroy(gameObject());
}
