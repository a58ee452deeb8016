#include "engine/render/Camera.h"

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/render/Screen.h"

namespace engine {

TD_COMPONENT(Camera, Component) {
    f.field("orthographicSize", &Camera::orthographicSize);
    f.field("backgroundColor", &Camera::backgroundColor);
}

namespace {
// The enabled cameras of one engine. A camera leaves in onDisable, which the engine runs
// before any component is destroyed, so the list never holds a dead one.
struct EnabledCameras {
    std::vector<Camera*> list;
};
EnabledCameras& camerasOf(Engine& e) {
    if (auto* c = e.service<EnabledCameras>()) return *c;
    auto& c = e.own<EnabledCameras>();
    e.setService<EnabledCameras>(&c);
    return c;
}
} // namespace

void Camera::onEnable() {
    camerasOf(engine()).list.push_back(this);
}

void Camera::onDisable() {
    if (auto* c = engine().service<EnabledCameras>()) std::erase(c->list, this);
}

Camera* Camera::main() {
    Engine* e = Engine::currentOrNull();
    auto* cams = e ? e->service<EnabledCameras>() : nullptr;
    if (!cams) return nullptr;
    Camera* first = nullptr;
    // A handful of cameras at most; the tag is read now, so a retagged camera counts at once.
    for (Camera* c : cams->list) {
        GameObject* o = c->gameObject();
        if (o->isDestroying()) continue;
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
    // A screen point's z is its distance in front of the camera.
    return {c.x + (s.x - Screen::width() * 0.5f) / k, c.y + (s.y - Screen::height() * 0.5f) / k,
            c.z + s.z};
}

Vec3 Camera::worldToScreenPoint(Vec3 w) const {
    Vec3 c = gameObject()->position();
    float k = pixelsPerUnit();
    return {(w.x - c.x) * k + Screen::width() * 0.5f, (w.y - c.y) * k + Screen::height() * 0.5f,
            w.z - c.z};
}

} // namespace engine
