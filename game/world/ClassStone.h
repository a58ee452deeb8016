#pragma once
// The hard materials. Metal and stone are broken by nothing (pushes, wind and fire ticks still
// reach them); a wall only by a blast, and it does not count as a real moving body (a clamp
// makes it kinematic). A stone on blow rises a moment after the blast reaches it.
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "game/world/ClassDestroyObjects.h"

class ClassMetal : public ClassDestroyObjects {
public:
    void start() override;
};

class ClassStone : public ClassDestroyObjects {
public:
    void start() override;
};

class ClassStena : public ClassDestroyObjects {
public:
    void start() override;
};

class ClassStoneOnBlow : public ClassStone {
public:
    void onBlow(engine::Vec3 posBlow, float kForce = 1) override;

    engine::Vec2 vv;

private:
    engine::Routine pushLate();
};
