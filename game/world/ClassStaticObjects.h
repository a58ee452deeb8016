#pragma once
// Every physical object of a level: its rigid body, its material parameters, and the receiving
// side of what disasters do to the world (flames, fire blasts, blast pushes).
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/core/ClassBaseGameObject.h"

namespace engine {
class Rigidbody2D;
}

class ClassStaticObjects : public ClassBaseGameObject {
public:
    // Slots of the base object, then those this class adds, in order.
    void start() override;
    void fixedUpdate() override; // physics step
    virtual void onFireBlow(ClassBaseGameObject* classObjfireBlow);
    virtual void onFire(ClassBaseGameObject* classObjfire);
    virtual void onBlow(engine::Vec3 posBlow, float kForce = 1);

    float ownFriction = 0;
    float ownBounciness = 0;
    float impactToDestroy = 0;
    float impactToCrack = 0;
    float timeWaitDestroy = 0.1f;
    int timeInFire2 = 100;
    float koefImpFromBlow = 1;
    bool isAllowImpFromBlow = true;
    bool isRealDynamicBody = false;

    // The body on this object, taken when it starts.
    engine::Ref<engine::Rigidbody2D> body;
};

// A fixed rock: never removed for starting outside the screen.
class ClassRock : public ClassStaticObjects {
public:
    void start() override;
    void removeFirstIfOutOfScreen() override {}
};
