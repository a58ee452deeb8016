#pragma once
// The ball lightning's blast: its flying pieces are made in advance and wait hidden with it; on
// the explosion they all fly at once, everything entering its circle in the first two physics
// steps is torn loose and pushed once, and the first piece to land ends the whole boom.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "game/core/EventNames.h"
#include "game/core/NotificationCenter.h"

namespace engine {
class AudioSource;
class CircleCollider2D;
class Collider;
} // namespace engine

class ClassBoom : public engine::Component {
public:
    ClassBoom();
    void start() override;
    void fixedUpdate() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onDestroy() override;

    void createParts(int density, float radius);
    void startBoom(engine::GameObject* parent, float force, engine::Vec3 pos);
    void boomFinish(NotificationCenter::Arg e);
    void onEnd();

    // Physics steps its circle is there to be entered.
    static constexpr int kTriggerSteps = 2;

    engine::TemplateRef prefabPartGo;
    engine::ClipRef soundBoom;
    float kForce = 1;
    engine::Ref<engine::GameObject> parentObj;
    bool isBoomWas = false;
    int timeLiveTrigger = 0;
    engine::Ref<engine::CircleCollider2D> cC;
    engine::Ref<engine::AudioSource> audioSours;
};

// One flying piece of a boom; its flight animation ends by telling the boom.
class ClassPartGo : public engine::Component, public ClassPartGoEvents {
public:
    ClassPartGo();
    void stopAnimate();
};
