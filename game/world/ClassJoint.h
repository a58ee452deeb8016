#pragma once
// Joint makers a level places over two bodies: each finds the bodies its trigger overlaps when
// the level starts and fastens them together. `ClassJoint` pins them on a hinge and goes;
// `ClassHomut` welds them and stays as the clamp, fading away once either body is gone;
// `ClassJointFixed` welds them and goes.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/core/ClassBaseGameObject.h"

namespace engine {
class Collider;
class Joint2D;
class Rigidbody2D;
} // namespace engine

// The gathering shared by the makers: the first two bodies reported fill `body1` and `body2`;
// true when both are known and another collider is reported, the moment to join them.
// Triggers and colliders whose object has no body are skipped.
bool gatherJointBodies(engine::Collider& other, engine::Ref<engine::Rigidbody2D>& body1,
                       engine::Ref<engine::Rigidbody2D>& body2);
// A joined body with a `ClassStaticObjects` takes the type its `isRealDynamicBody` asks for.
void setJoinedBodyType(engine::Rigidbody2D& body);

class ClassJoint : public ClassBaseGameObject {
public:
    void update() override; // frame step
    void onTriggerEnter(engine::Collider& other) override { touch(other); }
    void onTriggerStay(engine::Collider& other) override { touch(other); }
    void destroy() override;

    bool isAutomatic = true;

    engine::Ref<engine::Rigidbody2D> body1;
    engine::Ref<engine::Rigidbody2D> body2;
    engine::Ref<engine::Joint2D> joint;
    bool isJointExists = false;
    bool isStartDestroy = false;

protected:
    // Whether `body` already carries a joint of the kind this maker makes.
    virtual bool hasOwnKind(const engine::Rigidbody2D& body) const;
    virtual engine::Joint2D* addOwnKind(engine::GameObject& on);
    // After the joint is made: the pin is removed, the hinge stays on `body2`.
    virtual void afterJoint();

private:
    void touch(engine::Collider& other);
    void makeJoint();

    // Where the maker sat on each body when that body was first reported: the joint holds the
    // bodies as they lay then, not as far as they have fallen before the joint is made.
    engine::Vec2 anchor1;
    engine::Vec2 anchor2;
    bool isAnchor1Known = false;
    bool isAnchor2Known = false;
};

class ClassHomut : public ClassJoint {
public:
    bool isDestoryAfterJoint = false;

protected:
    bool hasOwnKind(const engine::Rigidbody2D& body) const override;
    engine::Joint2D* addOwnKind(engine::GameObject& on) override;
    void afterJoint() override;
};

class ClassJointFixed : public ClassHomut {
public:
    void start() override;
};
