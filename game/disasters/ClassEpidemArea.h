#pragma once
// The infection area around an infected egg: it follows its egg's visual centre, passes each
// healthy egg it touches the start of its wait for infection, and fades out when its egg goes.
#include "engine/core/Ref.h"
#include "game/core/ClassBaseGameObject.h"

class EggEpidem;

class ClassEpidemArea : public ClassBaseGameObject {
public:
    void update() override;
    void onTriggerStay(engine::Collider& other) override;
    void startHide();

    engine::Ref<EggEpidem> eggParentObjectClass;
    bool isStartHide = false;
};
