#pragma once
// Everything that can break. Contacts crack or destroy it by their force, standing in a flame
// or in the heat of burning wood burns it, a blast breaks it; the break places its fragments
// and takes a linked object along.
#include <string>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "game/world/ClassDynamicObjects.h"

namespace engine {
struct Collision;
}

class ClassDestroyObjects : public ClassDynamicObjects {
public:
    // Physics steps after the start in which landing on each other breaks nothing.
    static constexpr int kStepsBeforeDamage = 20;
    // The damage of a hit by the one object or tag that always destroys this one.
    static constexpr float kDestroyingHit = 9999;

    ClassDestroyObjects();

    void start() override;
    void fixedUpdate() override;
    void onFire(ClassBaseGameObject* classObjfire) override;
    void onBlow(engine::Vec3 posBlow, float kForce = 1) override;

    // Slots this class adds, in order.
    virtual void createOwnPhysicParam(float baseCrack, float baseImpact);
    virtual void startDestroyFromFire();
    virtual void startDestroyFromBlow();
    virtual void startBlowAndDesroy(float kForce = 1);
    virtual void OnMiddleAnimation();
    void onCollisionEnter(const engine::Collision& collision) override; // contact begins
    void onCollisionStay(const engine::Collision& collision) override;  // contact stays
    virtual void detectDamage(const engine::Collision& collision,
                              bool isRepeateFromOtherObject = false);
    // `collision` is null when a crack or a destroying hit comes without a contact.
    virtual void setCrackFromCollision(const engine::Collision* collision, float force);
    virtual void setDamageFromCollision(const engine::Collision* collision, float force);
    virtual void createOskoloks();
    virtual void destoyFromOtherObject();
    virtual float getForceCollideObject(const engine::Collision& collision);
    virtual engine::Vec2 getImpForOskoloks();
    virtual engine::Vec2 getRotationForOskoloks();

    void waitAfterCrack();

    engine::TemplateRef oskolki;
    engine::SpriteRef picCrak;
    engine::TemplateRef blow;
    engine::Ref<engine::GameObject> destroyWithObject;
    engine::Ref<engine::GameObject> destroyFromObject;
    std::string destoryFromTagObject = "?";
    float kRadiusBlow = 1;
    bool isAllowDestroyFromFire = true;
    bool isAllowDestroyFromBlow = true;
    bool isAllowDestroyFromCollision = true;
    bool isDestroyWithObjectWithOskolok = false;
    int timeDestroyFromFire = 90;

    int timeInLive = 0;
    bool isAlowFirstDetectDamage = false;
    bool isCrakStart = false;
    bool isWaitAfterCrack = false;
    bool isStartDestroyFromCollision = false;
    bool isDestroyStart = false;
    bool isFireing = false;
    bool isStayInFireWoodTrigger = false;
    int timeStayInFireWoodTrigger = 0;
    bool isDestroyWithObjHeppened = false;

private:
    engine::Routine waitDestroyFromCollision();
    // The contact handling shared by begin and stay.
    void contact(const engine::Collision& collision);
};

// A circular destructible object with no behaviour of its own.
class ClassBaseCircleObject : public ClassDestroyObjects {};
