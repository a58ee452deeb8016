#include "game/world/ClassWallEnabledIfRotateObjIs.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"

TD_COMPONENT(ClassWallEnabledIfRotateObjIs, ClassStaticObjects) {
    f.field("loolObj", &ClassWallEnabledIfRotateObjIs::loolObj);
    f.field("colider", &ClassWallEnabledIfRotateObjIs::colider);
    f.field("maxRotateEnabledTrue", &ClassWallEnabledIfRotateObjIs::maxRotateEnabledTrue);
}

namespace {
// An open wall fades to a ghost of itself, so a player sees why things pass through it; shut,
// it is solid again. The fade takes a quarter of a second either way.
constexpr float kOpenAlpha = 0.3f;
constexpr float kFadeSeconds = 0.25f;
} // namespace

void ClassWallEnabledIfRotateObjIs::fixedUpdate() {
    ClassStaticObjects::fixedUpdate();
    if (!loolObj || !colider) return;
    // A turn by a about the view axis is the quaternion (0, 0, sin(a/2), cos(a/2)).
    const float z = std::sin(loolObj->rotation() * engine::kDeg2Rad * 0.5f);
    const bool shut = std::fabs(z) < maxRotateEnabledTrue;
    colider->setEnabled(shut);
    if (auto* r = colider->gameObject()->getComponent<engine::SpriteRenderer>()) {
        const float want = shut ? 1.0f : kOpenAlpha;
        const float step = engine().time().fixedDeltaTime * (1.0f - kOpenAlpha) / kFadeSeconds;
        r->color.a = r->color.a < want ? std::min(want, r->color.a + step)
                                       : std::max(want, r->color.a - step);
    }
}
