#pragma once
// The ball lightning's blast: a burst of flying pieces made in advance and kept hidden, set off
// at once where the ball explodes. Its trigger pushes and breaks each object that enters it in
// its first two physics steps; the first piece to finish its flight ends the whole boom.
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "game/core/ClassBaseGameObject.h"
#include "game/core/EventNames.h"
#include "game/core/NotificationCenter.h"

namespace engine {
class AudioSource;
class CircleCollider2D;
} // namespace engine

class ClassBoom : public ClassBaseGameObject, public ClassPartGoEvents {
public:
    ClassBoom();
    void start() override;
    void fixedUpdate() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onDestroy() override;

    void createParts(int density, float radius);
    void startBoom(engine::GameObject* parent, float force, engine::Vec3 pos);
    void boomFinish(NotificationCenter::Arg);
    void onEnd();

    engine::TemplateRef prefabPartGo;
    engine::ClipRef soundBoom;
    float kForce = 1;
    engine::Ref<engine::GameObject> parentObj;
    bool isBoomWas = false;
    int timeLiveTrigger = 0;
    engine::Ref<engine::CircleCollider2D> cC;
    engine::Ref<engine::AudioSource> audioSours;

    // Pieces are scaled by a random factor in this range; the trigger lives this many steps.
    static constexpr float kPartScaleMin = 0.1f, kPartScaleMax = 0.8f;
    static constexpr int kTriggerSteps = 2;
};

// One flying piece of a boom: it flies out along its own heading; its animation ends here.
class ClassPartGo : public engine::Component, public ClassPartGoEvents {
public:
    ClassPartGo();
    void fixedUpdate() override;
    void stopAnimate();

    float speed = 4; // world units a second
};
