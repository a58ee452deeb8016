#include "engine/render/Camera.h"

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/render/Screen.h"

namespace engine {

TD_COMPONENT(Camera, Component) {
    f.field("orthographicSize", &Camera::orthographicSize);
    f.field("backgroundColor", &Camera::backgroundColor);
}

Camera* Camera::main() {
    Engine* e = Engine::currentOrNull();
    if (!e) return nullptr;
    Camera* first = nullptr;
    for (auto& o : e->objects()) {
        if (o->isDestroying() || !o->activeInHierarchy()) continue;
        auto* c = o->getComponent<Camera>();
        if (!c || !c->enabled()) continue;
        if (o->compareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

float Camera::pixelsPerUnit() const {
    float h = orthographicSize > 1e-6f ? orthographicSize : 1e-6f;
    return static_cast<float>(Screen::height()) / (2 * h);
}

float Camera::halfWidth() const {
    return orthographicSize * Screen::aspect();
}

Vec3 Camera::screenToWorldPoint(Vec3 s) const {
    Vec3 c = gameObject()->position();
    float k = pixelsPerUnit();
    return {c.x + (s.x - Screen::width() * 0.5f) / k, c.y + (s.y - Screen::height() * 0.5f) / k,
            s.z};
}

Vec3 Camera::worldToScreenPoint(Vec3 w) const {
    Vec3 c = gameObject()->position();
    float k = pixelsPerUnit();
    return {(w.x - c.x) * k + Screen::width() * 0.5f, (w.y - c.y) * k + Screen::height() * 0.5f,
            w.z};
}

} // namespace engine
