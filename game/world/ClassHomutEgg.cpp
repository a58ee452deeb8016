/*
 * Two holders for eggs, each ending its own life when its support is gone. The clamp gathers two
 * bodies from trigger reports, welds them with a fixed joint placed on the egg, becomes the egg's
 * child and then watches both references every frame. The ground holder makes its egg kinematic at
 * the start, asks the physics world each step whether ground overlaps its box, and turns the egg
 * dynamic before destroying itself.
 */
#include "game/world/ClassHomutEgg.h"

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/disasters/ClassGround.h"
#include "game/eggs/Egg.h"
#include "game/world/ClassJoint.h"

using engine::Rigidbody2D;

namespace {
constexpr float kFadeStep = 0.03f;
// Physics steps without ground under a held egg after which it falls.
constexpr int kStepsWithoutGround = 3;
} // namespace

TD_COMPONENT(ClassHomutEgg, ClassBaseGameObject) {}
TD_COMPONENT(ClassHomutEggToGround, engine::Component) {
    f.field("gameObjEgg", &ClassHomutEggToGround::gameObjEgg);
}

void ClassHomutEgg::touch(engine::Collider& other) {
    if (isJointExists || isStartDestroy) return;
    // The gathering returns true only for a report that comes after both references are filled, so
    // makeJoint may use them without a null check.
    if (gatherJointBodies(other, body1, body2)) makeJoint();
}

void ClassHomutEgg::makeJoint() {
    // If body1 carries no Egg, body2 is taken as the egg side without a further test.
    const bool firstIsEgg = body1->gameObject()->getComponent<Egg>() != nullptr;
    eggBody = firstIsEgg ? body1 : body2;
    otherBody = firstIsEgg ? body2 : body1;
    engine::GameObject* egg = eggBody->gameObject();
    const engine::Vec2 at = gameObject()->position().xy();
    auto* j = egg->addComponent<engine::FixedJoint2D>();
    // Turned off before the anchors are written, so that the engine does not replace the connected
    // anchor with one of its own.
    j->autoConfigureConnectedAnchor = false;
    // Both anchors are the clamp's centre expressed in each body's own space, so the weld holds
    // the bodies as they lie now instead of pulling them together.
    j->anchor = egg->inverseTransformPoint(at);
    j->connectedAnchor = otherBody->gameObject()->inverseTransformPoint(at);
    j->setConnectedBody(otherBody.get());
    joint = engine::Ref<engine::FixedJoint2D>(j);
    isJointExists = true;
    setJoinedBodyType(*body1);
    setJoinedBodyType(*body2);
    gameObject()->setParent(egg, true);
    // The box has done its work once the joint exists.
    if (auto* box = gameObject()->getComponent<engine::BoxCollider2D>()) engine().destroy(box);
}

void ClassHomutEgg::update() {
    ClassBaseGameObject::update();
    if (isDestroyWas || !isJointExists || isStartDestroy) return;
    // A reference that tests false means its body is gone; losing either one starts the fade, and
    // isStartDestroy keeps it from starting again.
    if (body1 && body2) return;
    isStartDestroy = true;
    startAlphaTo0(true, kFadeStep);
}

void ClassHomutEgg::destroy() {
    ClassBaseGameObject::destroy();
    joint.reset();
    body1.reset();
    body2.reset();
    eggBody.reset();
    otherBody.reset();
}

void ClassHomutEggToGround::start() {
    Rigidbody2D* rb = gameObjEgg ? gameObjEgg->getComponent<Rigidbody2D>() : nullptr;
    if (!rb) {
        engine().destroy(gameObject());
        return;
    }
    // A kinematic body is not moved by gravity, which keeps the egg in place until fixedUpdate
    // releases it.
    rb->setType(engine::BodyType::Kinematic);
}

bool ClassHomutEggToGround::groundInside() const {
    auto* box = gameObject()->getComponent<engine::BoxCollider2D>();
    if (!box) return false;
    const engine::Vec3 s = gameObject()->lossyScale();
    // The query needs a world size, and a mirrored holder has a negative scale: a width of 1 at
    // scale -2 must give 2, not -2.
    const engine::Vec2 size{box->size.x * std::fabs(s.x), box->size.y * std::fabs(s.y)};
    const engine::Vec2 at = gameObject()->transformPoint(box->offset);
    for (engine::Collider* c :
         engine::Physics2D::of(engine()).overlapBoxAll(at, size, gameObject()->rotation(), false)) {
        const engine::GameObject* o = c->gameObject();
        if (o->getComponent<ClassGround>() || o->getComponentInParent<ClassGround>()) return true;
    }
    return false;
}

void ClassHomutEggToGround::fixedUpdate() {
    if (!gameObjEgg) {
        engine().destroy(gameObject());
        return;
    }
    isGroundHere = groundInside();
    // The count is not reset when ground returns, so groundless steps add up even if they are not
    // in a row. With a limit of 3 the egg is released on the fourth.
    if (!isGroundHere && ++timeLive > kStepsWithoutGround) {
        if (auto* rb = gameObjEgg->getComponent<Rigidbody2D>())
            rb->setType(engine::BodyType::Dynamic);
        engine().destroy(gameObject());
        return;
    }
    isGroundHere = false;
}
