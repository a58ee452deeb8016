#pragma once
// Orthographic camera. Its position is its object's position; `orthographicSize` is half the
// visible height in world units. Screen points are pixels with the origin bottom-left.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Camera : public Component {
public:
    float orthographicSize = 5;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};

    // The camera tagged "MainCamera", else the first active camera; null when there is none.
    static Camera* main();

    Vec3 screenToWorldPoint(Vec3 screen) const;
    Vec3 worldToScreenPoint(Vec3 world) const;
    // Screen pixels per world unit.
    float pixelsPerUnit() const;
    // Half the visible width in world units.
    float halfWidth() const;
};

} // namespace engine
