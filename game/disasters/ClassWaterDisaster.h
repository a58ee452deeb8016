#pragma once
// The flood's water. So far only what the eggs read to drown: whether a flood is acting and
// where its surface is.
// TODO(disasters): the rising and draining water, its trigger and events come with the flood.
#include "engine/core/Ref.h"
#include "game/core/ClassBaseGameObject.h"
#include "game/core/EventNames.h"

class ClassWaterDisaster : public ClassBaseGameObject, public ClassWaterDisasterEvents {
public:
    static constexpr float kNoWater = -99;

    static engine::Ref<ClassWaterDisaster> WaterDisaster;
    // Set from the water's start until it is destroyed.
    static bool IsWaterInAction;
    // World y of the water's surface; kNoWater while there is no water.
    static float curUpYWater;
};
