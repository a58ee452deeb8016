#pragma once
// The flood's water: made at the origin by the flood icon, it starts hidden below the screen,
// rises until its surface stands at the middle of the screen, then drains back below its
// start when the icon lets it go. Everything entering or leaving its trigger hears
// `inWaterEnter` / `inWaterExit`; the eggs read whether it acts and where its surface is.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/core/ClassBaseGameObject.h"
#include "game/core/EventNames.h"

namespace engine {
class Collider;
}

class ClassWaterDisaster : public ClassBaseGameObject, public ClassWaterDisasterEvents {
public:
    static constexpr float kNoWater = -99;

    static engine::Ref<ClassWaterDisaster> WaterDisaster;
    // Set from the water's start until it is destroyed.
    static bool IsWaterInAction;
    // World y of the water's surface; kNoWater while there is no water.
    static float curUpYWater;

    void start() override;
    void fixedUpdate() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
    void destroy() override;
    void setCoursDown();

    float heightWater = 0;
    engine::Vec2 startPos, wantedPos;
    engine::Vec2 velocityWater{0, 1};
    int cours = 1;
    bool isWaterStopped = false;

    // The start lies this far below the bottom edge, in water heights.
    static constexpr float kStartBelow = 1.3f;
    static constexpr float kRiseTime = 2.0f;
    static constexpr float kDrainTime = 7.0f;
    // The rise has ended when the smoothing's upward speed has fallen this low.
    static constexpr float kStoppedSpeed = 0.01f;
    static constexpr float kDepth = 8;

protected:
    void onDestroy() override;

private:
    void leave();
};
