#pragma once
// Trigger areas the level data places: each reacts when a collider enters it (the entering
// object is that collider's object) by cracking, breaking or removing objects, changing a
// body's type, or frightening or hurting eggs. "Removed" clears `isLive`: the area goes in
// its next frame step. `ClassAreaMass` and `ClassDestroyIfOtherObjNULL` watch every physics
// step instead.
#include <string>

#include "engine/core/Ref.h"
#include "game/core/ClassBaseGameObject.h"

namespace engine {
class Collider;
class GameObject;
class Rigidbody2D;
} // namespace engine

class ClassAreCrackObjIfOtherObjInMe : public ClassBaseGameObject {
public:
    void onTriggerEnter(engine::Collider& other) override;
    engine::Ref<engine::GameObject> objectInArea;
    engine::Ref<engine::GameObject> objectDestroy;
};

class ClassAreaBodyToDynamic : public ClassBaseGameObject {
public:
    void onTriggerEnter(engine::Collider& other) override;
    engine::Ref<engine::Rigidbody2D> bodyObjToDyn;
    std::string tagEnter;
};

class ClassAreaBodyToStatic : public ClassBaseGameObject {
public:
    void onTriggerEnter(engine::Collider& other) override;
    bool isForAll = false;
    engine::Ref<engine::GameObject> objectToStatic;
};

class ClassAreaBol : public ClassBaseGameObject {
public:
    void onTriggerEnter(engine::Collider& other) override;
};

class ClassAreaIspug : public ClassBaseGameObject {
public:
    void onTriggerEnter(engine::Collider& other) override;
};

class ClassAreaCrack : public ClassBaseGameObject {
public:
    void start() override;
    void onTriggerEnter(engine::Collider& other) override;
    engine::Ref<engine::GameObject> objectCrack;
    float kToDestroy = 1;
    bool isForAll = true;
};

class ClassAreaCrackComponent : public engine::Component {
public:
    void onTriggerEnter(engine::Collider& other) override;
    engine::Ref<engine::GameObject> objectCrack1;
    engine::Ref<engine::GameObject> objectCrack2;
    engine::Ref<engine::GameObject> objectCrack3;
    float kToDestroy = 1;
};

class ClassAreaDestroyObject : public ClassBaseGameObject {
public:
    void start() override;
    void onTriggerEnter(engine::Collider& other) override;
    engine::Ref<engine::GameObject> objectDestroy;
    bool isForAll = true;
    bool isDesroyAfterFirst = false;
};

class ClassAreaKBreakFromStone : public ClassBaseGameObject {
public:
    void onTriggerEnter(engine::Collider& other) override;
    float kBreakFromStone = 0;
};

class ClassAreaMass : public engine::Component {
public:
    void fixedUpdate() override; // physics step
    void onTriggerEnter(engine::Collider& other) override { note(other); }
    void onTriggerStay(engine::Collider& other) override { note(other); }

    std::string tagObjectTrigger;
    float k_ToDetsity = 1;
    bool isInTrigger = false;
    bool isChangeMass = false;
    bool isReturnMass = true;
    float oldDensity = 0;

private:
    void note(engine::Collider& other);
};

class ClassDestroyObjIfOtherObjInMe : public ClassBaseGameObject {
public:
    void onTriggerEnter(engine::Collider& other) override;
    engine::Ref<engine::GameObject> objectInArea;
    engine::Ref<engine::GameObject> objectDestroy;

protected:
    // Breaks `objectDestroy` (removing the area when it could) and takes its collider off.
    void breakTarget();
};

class ClassDestroyObjIfOtherInMe2 : public ClassBaseGameObject {
public:
    void onTriggerEnter(engine::Collider& other) override;
    engine::Ref<engine::GameObject> objectInArea;
    engine::Ref<engine::GameObject> objectDestroy;
    int timeDelay = 10;
    void fixedUpdate() override; // physics step

private:
    // One pass of the countdown: at the entry, then once each physics step.
    void countDown();
    bool isCounting = false;
};

class ClassDestroyObjIfTagInMe : public ClassDestroyObjIfOtherObjInMe {
public:
    void onTriggerEnter(engine::Collider& other) override;
    std::string tagInArea;
};

class ClassDestroyIfOtherObjNULL : public ClassBaseGameObject {
public:
    void fixedUpdate() override; // physics step
    engine::Ref<engine::GameObject> objForLook;
};

class DestroyOnTrigger : public engine::Component {
public:
    void onTriggerEnter(engine::Collider& other) override;
};
