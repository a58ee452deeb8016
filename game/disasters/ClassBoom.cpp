/*
 * Prepares a blast ahead of time and releases it later. createParts has to come first: it builds
 * the pieces and the trigger and deactivates the object, which startBoom then places and
 * activates. From there the trigger hands out blows for a short time, while the pieces fly on and
 * report their end over the notification bus, which brings the boom down.
 */
#include "game/disasters/ClassBoom.h"

#include "engine/audio/Audio.h"
#include "engine/content/Instantiate.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/ClassLevelController.h"
#include "game/text_sound/Sound.h"
#include "game/world/ClassStaticObjects.h"

TD_COMPONENT(ClassBoom, ClassBaseGameObject) {
    f.field("prefabPartGo", &ClassBoom::prefabPartGo);
    f.field("soundBoom", &ClassBoom::soundBoom);
    f.field("kForce", &ClassBoom::kForce);
}

TD_COMPONENT(ClassPartGo, engine::Component) {
    f.field("speed", &ClassPartGo::speed);
}

ClassBoom::ClassBoom() {
    onMessage("onEnd", [this] { onEnd(); });
}

void ClassBoom::start() {
    ClassBaseGameObject::start();
    if (!audioSours) audioSours = gameObject()->addComponent<engine::AudioSource>();
}

// Meant to be called once per boom: each call adds another circle, while cC tracks only the
// latest. With no template or a density of 0 there are no pieces, but the trigger is still made.
void ClassBoom::createParts(int density, float radius) {
    engine::Random& rnd = engine().random();
    for (int i = 0; i < density && !prefabPartGo.empty(); ++i) {
        engine::GameObject* p =
            engine::instantiate(prefabPartGo, gameObject()->position(),
                                static_cast<float>(rnd.range(0, 359)), gameObject());
        if (!p) break;
        const float s = rnd.range(kPartScaleMin, kPartScaleMax);
        p->setLocalScale({s, s, 1});
    }
    if (!gameObject()->getComponent<engine::Rigidbody2D>()) {
        auto* b = gameObject()->addComponent<engine::Rigidbody2D>();
        b->setType(engine::BodyType::Kinematic);
    }
    auto* c = gameObject()->addComponent<engine::CircleCollider2D>();
    c->isTrigger = true;
    c->radius = radius;
    cC = c;
    gameObject()->setActive(false);
}

void ClassBoom::startBoom(engine::GameObject* parent, float force, engine::Vec3 pos) {
    // The object may have been deactivated before start() ran, so the audio source is ensured here
    // too.
    if (!audioSours) audioSours = gameObject()->addComponent<engine::AudioSource>();
    Sound::Play(audioSours.get(), soundBoom, 1);
    parentObj = parent;
    kForce = force;
    gameObject()->setPosition(pos);
    ClassLevelController::ResetLoseWait();
    // Set before activation, because onTriggerEnter ignores whatever enters while this is false.
    isBoomWas = true;
    gameObject()->setActive(true);
    auto& bus = NotificationCenter::getI();
    // Removing first keeps a second startBoom from registering the callback twice.
    bus.removeCallback(PartGo_FINISH, {this, &ClassBoom::boomFinish});
    bus.addCallback(PartGo_FINISH, {this, &ClassBoom::boomFinish});
}

void ClassBoom::fixedUpdate() {
    if (!isBoomWas) return;
    // The count reaches 2 on the second step after the start. Clearing cC also makes
    // onTriggerEnter refuse later entries.
    if (++timeLiveTrigger >= kTriggerSteps)
        if (engine::CircleCollider2D* c = cC.get()) {
            c->setEnabled(false);
            cC.reset();
        }
}

void ClassBoom::onTriggerEnter(engine::Collider& other) {
    if (!isBoomWas || !cC) return;
    engine::Rigidbody2D* rb = other.attachedRigidbody();
    // A collider on a child counts as the object that owns its body, so the parent comparison and
    // the component lookup both work on the whole object.
    engine::GameObject* o = rb ? rb->gameObject() : other.gameObject();
    if (!o || o == parentObj.get()) return;
    if (auto* s = o->getComponent<ClassStaticObjects>())
        s->onBlow(gameObject()->position(), kForce);
}

// The sender is not checked, so the first finish notice ends the boom. Unsubscribing at once keeps
// the notices of the remaining pieces from coming here.
void ClassBoom::boomFinish(NotificationCenter::Arg) {
    if (!isBoomWas) return;
    NotificationCenter::getI().removeCallback(PartGo_FINISH, {this, &ClassBoom::boomFinish});
    engine().destroy(gameObject());
}

void ClassBoom::onEnd() {
    engine().destroy(gameObject());
}

void ClassBoom::onDestroy() {
    // Needed for ends that bypass boomFinish, such as onEnd, so the bus keeps no pointer to a
    // destroyed boom.
    NotificationCenter::getI().removeCallback(PartGo_FINISH, {this, &ClassBoom::boomFinish});
    ClassBaseGameObject::onDestroy();
}

ClassPartGo::ClassPartGo() {
    onMessage("stopAnimate", [this] { stopAnimate(); });
}

void ClassPartGo::fixedUpdate() {
    engine::GameObject* o = gameObject();
    // Flight follows the piece's own x axis, which createParts turned at random. At speed 4 and a
    // step of 0.02 s it moves 0.08 units.
    const engine::Vec2 d = o->transformDirection({1, 0}) * (speed * engine().time().fixedDeltaTime);
    o->setPosition(o->position() + engine::Vec3(d.x, d.y, 0));
}

void ClassPartGo::stopAnimate() {
    // Posted before the destroy call, while the piece can still be passed as the sender.
    NotificationCenter::getI().postNotification(PartGo_FINISH, gameObject());
    engine().destroy(gameObject());
}
