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

    // Of the enabled cameras (in the order they were enabled) the first one tagged
    // "MainCamera", else the first; null when there is none. Cameras register when enabled,
    // so this never looks through the scene.
    static Camera* main();

    // A screen point's z is the distance in front of the camera: z 0 gives the camera's depth.
    Vec3 screenToWorldPoint(Vec3 screen) const;
    Vec3 worldToScreenPoint(Vec3 world) const;
    // Screen pixels per world unit.
    float pixelsPerUnit() const;
    // Half the visible width in world units.
    float halfWidth() const;

    void onEnable() override;
    void onDisable() override;
};

} // namespace engine
