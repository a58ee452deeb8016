/*
 * Switches a collider by the tilt of another object, on each physics step. While either reference
 * is empty the collider keeps its state.
 */
#include "game/world/ClassWallEnabledIfRotateObjIs.h"

#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/physics/Collider.h"

TD_COMPONENT(ClassWallEnabledIfRotateObjIs, ClassStaticObjects) {
    f.field("loolObj", &ClassWallEnabledIfRotateObjIs::loolObj);
    f.field("colider", &ClassWallEnabledIfRotateObjIs::colider);
    f.field("maxRotateEnabledTrue", &ClassWallEnabledIfRotateObjIs::maxRotateEnabledTrue);
}

void ClassWallEnabledIfRotateObjIs::fixedUpdate() {
    ClassStaticObjects::fixedUpdate();
    if (!loolObj || !colider) return;
    // A turn by a about the view axis is the quaternion (0, 0, sin(a/2), cos(a/2)).
    const float z = std::sin(loolObj->rotation() * engine::kDeg2Rad * 0.5f);
    // The absolute value treats both tilt directions alike. With a limit of 0.5, 40 degrees gives
    // 0.34 (on) and 90 gives 0.71 (off).
    colider->setEnabled(std::fabs(z) < maxRotateEnabledTrue);
}
