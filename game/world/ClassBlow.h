#pragma once
// A blast: placed where an object exploded, it tears loose what is fixed inside its circle, then
// pushes (and so breaks) it for three physics steps; the exploded object breaks at the middle
// of the blast's animation, and the blast goes at its end.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace engine {
class CircleCollider2D;
}

class ClassBlow : public engine::Component {
public:
    ClassBlow();
    void start() override;
    void fixedUpdate() override;
    void onMiddle();
    void onEnd();

    // Physics steps of the blast: the joints go in the first, pushes come in the others.
    static constexpr int kStepTearJoints = 8;
    static constexpr int kStepFirstPush = 9;
    static constexpr int kStepLastPush = 11;

    engine::Ref<engine::GameObject> parentObj;
    float kForce = 1;
    float kRadius = 1;
    engine::ClipRef soundBlow;
    int timeLiveTrigger = 0;
    engine::Ref<engine::CircleCollider2D> cC;

private:
    void reach(bool isTear);
};

// Tears `obj` loose from what a fixed joint on it holds it to.
void removeFixedJoint(engine::GameObject& obj);
