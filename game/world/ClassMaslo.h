#pragma once
// Butter: no hit breaks it (only the object or tag its level data names); a long stay in a flame
// or a blast sets it off, its blast breaks what it reaches without pushing it, it shakes the
// camera and leaves a flame standing where it was.
#include "engine/core/Fields.h"
#include "game/world/ClassDestroyObjects.h"

class ClassMaslo : public ClassDestroyObjects {
public:
    void start() override;
    void startBlowAndDesroy(float kForce = 1) override;
    void OnMiddleAnimation() override;
    void createOskoloks() override;

    engine::TemplateRef fire;
    bool isFireStateInStartPos = false;

    engine::Vec3 startPos;
};

// The camera's shake when butter or dynamite bursts; not when it is already moving.
void shakeCameraForBlast();
