/*
 * Keeps a shared list of movable objects and steps each one's body. An object enters the list in
 * start and leaves it in destroy or, failing that, in the destructor; the static calls walk the
 * list to put bodies to sleep, wake them or switch the wind for the whole group. In a physics step
 * the wind acts first, then a dynamic body has a tiny drift stopped, its speed offered to the
 * shared MaxSpeed and its place on screen tested.
 */
#include "game/world/ClassDynamicObjects.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/disasters/ClassBaseIconDisaster.h"
#include "game/disasters/ClassIconController.h"

using engine::Vec2;

std::vector<ClassDynamicObjects*> ClassDynamicObjects::ArrDynamicObjClass;
float ClassDynamicObjects::MaxSpeed = 0;

TD_COMPONENT(ClassDynamicObjects, ClassStaticObjects) {
    f.field("isTestOutScreen", &ClassDynamicObjects::isTestOutScreen);
    f.field("kVeter", &ClassDynamicObjects::kVeter);
    f.field("isReactOnVeter", &ClassDynamicObjects::isReactOnVeter);
    f.field("isCalculateMaxSpeed", &ClassDynamicObjects::isCalculateMaxSpeed);
    f.field("isSleepInFirst", &ClassDynamicObjects::isSleepInFirst);
    f.field("ignorWakeUpFromDisaster", &ClassDynamicObjects::ignorWakeUpFromDisaster);
    f.field("isStartVeter", &ClassDynamicObjects::isStartVeter);
    f.field("isInWater", &ClassDynamicObjects::isInWater);
}

TD_COMPONENT(ClassLink, ClassDynamicObjects) {}

ClassDynamicObjects::~ClassDynamicObjects() {
    // Also when the component goes without its destroy step: the registry must never hold a
    // freed object.
    leaveRegistry();
}

void ClassDynamicObjects::leaveRegistry() {
    auto& arr = ArrDynamicObjClass;
    // Removes every entry equal to this and does nothing when there is none, so the destructor may
    // repeat the call already made by destroy.
    arr.erase(std::remove(arr.begin(), arr.end(), this), arr.end());
}

void ClassDynamicObjects::start() {
    ClassStaticObjects::start();
    // setJoinedBodyType reads this flag: a joined body on this object is set to Dynamic instead of
    // Kinematic.
    isRealDynamicBody = true;
    ArrDynamicObjClass.push_back(this);
}

void ClassDynamicObjects::fixedUpdate() {
    ClassStaticObjects::fixedUpdate();
    if (isStartVeter) effectFromVeter();
    engine::Rigidbody2D* b = body.get();
    if (!b || b->type() != engine::BodyType::Dynamic) return;
    const float v = b->velocity.length();
    // Speeds between 0 and 0.01 are cut to rest, but v keeps the speed measured before the cut,
    // and that is what MaxSpeed is compared with.
    if (v != 0 && v < 0.01f) b->velocity = Vec2(0, 0);
    if (isCalculateMaxSpeed && v > MaxSpeed) MaxSpeed = v;
    if (isTestOutScreen) testOutScreen();
}

void ClassDynamicObjects::effectFromVeter() {
    engine::Rigidbody2D* b = body.get();
    if (isPause || !b) return;
    const float w = static_cast<float>(ClassIconController::coursVeter);
    // The mass factor makes the acceleration the same for light and heavy bodies: with mass 2,
    // kVeter 1 and w 3 the force is -6 and the acceleration -3, so a positive course pushes
    // towards negative x.
    b->addForceAtPosition(Vec2(-(b->mass * (kVeter * w)), 0), b->position(),
                          engine::ForceMode2D::Force);
}

void ClassDynamicObjects::destroy() {
    leaveRegistry();
    ClassStaticObjects::destroy();
}

void ClassDynamicObjects::SetAllToSleep() {
    // Walks a copy, so a change to the registry during the loop cannot invalidate the iteration.
    const auto objs = ArrDynamicObjClass;
    for (auto* o : objs)
        if (auto* b = o->body.get(); b && o->isSleepInFirst) b->sleep();
}

void ClassDynamicObjects::SetAllWakeUp() {
    SetAllWakeUp(GetNameStartedDisasters());
}

void ClassDynamicObjects::SetAllWakeUp(const std::vector<std::string>& startedDisasters) {
    const auto objs = ArrDynamicObjClass;
    for (auto* o : objs) {
        auto* b = o->body.get();
        if (!b) continue;
        const std::string& ign = o->ignorWakeUpFromDisaster;
        // An empty name exempts nothing; otherwise one match among the started disasters leaves
        // this body as it is.
        if (!ign.empty() && std::find(startedDisasters.begin(), startedDisasters.end(), ign) !=
                                startedDisasters.end())
            continue;
        b->wakeUp();
    }
}

void ClassDynamicObjects::StartOrStopVeterAll(bool isStart) {
    for (auto* o : ArrDynamicObjClass)
        o->isStartVeter = isStart;
}

std::vector<std::string> ClassDynamicObjects::GetNameStartedDisasters() {
    return ClassBaseIconDisaster::GetNameStartedDisasters();
}

void ClassLink::start() {
    ClassDynamicObjects::start();
    isCalculateMaxSpeed = false;
}
