#include "engine/input/Input.h"

#include <charconv>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace engine {

Input::Input(Engine& e) : engine_(e) {}
Input::~Input() = default;

Input& Input::install(Engine& e) {
    // A repeated install returns the existing service, so the hooks are not added twice and input
    // is not read twice a frame.
    if (auto* in = e.service<Input>()) return *in;
    auto& in = e.own<Input>(e);
    e.setService<Input>(&in);
    e.addHook(
        Phase::Input, [&in] { in.readFrame(); }, -100);
    e.addHook(
        Phase::Pointer, [&in] { in.dispatchPointer(); }, 0);
    return in;
}

// Null without a current engine or an installed Input; the getters then answer false, or {0, 0}
// for the position.
Input* Input::get() {
    Engine* e = Engine::currentOrNull();
    return e ? e->service<Input>() : nullptr;
}

bool Input::mouseButton() {
    return get() && get()->state_.held;
}
bool Input::mouseButtonDown() {
    return get() && get()->state_.down;
}
bool Input::mouseButtonUp() {
    return get() && get()->state_.up;
}
Vec2 Input::mousePosition() {
    return get() ? get()->state_.position : Vec2{};
}
std::optional<Vec3> Input::pointerWorld() {
    Camera* cam = Camera::main();
    if (!cam) return std::nullopt;
    return cam->screenToWorldPoint(Vec3(mousePosition(), 0));
}
bool Input::backKeyDown() {
    return get() && get()->state_.back;
}

// A null source is allowed: readFrame() then skips polling, so the held flag and position keep
// their last values.
void Input::setSource(std::unique_ptr<InputSource> source) {
    source_ = std::move(source);
}

namespace recording {
// to_chars without a precision writes the shortest text that reads back as the same float,
// whatever the locale: 0.1f becomes "0.1".
std::string exact(float v) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}
} // namespace recording

bool Input::startRecording(const std::string& file, uint64_t seed) {
    record_.open(file, std::ios::trunc);
    if (!record_) {
        log::error("cannot write the input recording {}", file);
        return false;
    }
    record_ << "# tumbledown input: FRAME time SECONDS | down|up|move X Y | back | focus 0|1 | "
               "pause 0|1\n"
               "# X Y: screen pixels, origin at the bottom-left (y up from the bottom)\n"
            << "version " << recording::kVersion << "\nseed " << seed << "\n";
    return true;
}

void Input::stopRecording() {
    if (record_.is_open()) record_.close();
}

void Input::readFrame() {
    InputFrame before = state_;
    // Presses, releases and the back key last one frame, so they are cleared before polling; held
    // and position carry over.
    state_.down = state_.up = state_.back = false;
    state_.focus.reset();
    state_.pause.reset();
    uint64_t frame = engine_.time().frameCount;
    if (source_) source_->poll(frame, state_);

    if (record_.is_open()) {
        auto pos = [&] {
            return recording::exact(state_.position.x) + " " + recording::exact(state_.position.y);
        };
        // The frame's own time: a replay steps physics exactly as this run did.
        record_ << frame << " time " << recording::exact(engine_.time().unscaledDeltaTime) << "\n";
        // Down and up lines carry the position themselves, so a move line is written only on
        // frames without either.
        if (state_.position != before.position && !state_.down && !state_.up)
            record_ << frame << " move " << pos() << "\n";
        // Down goes before up, so a click that starts and ends within one frame is recorded in
        // that order.
        if (state_.down) record_ << frame << " down " << pos() << "\n";
        if (state_.up) record_ << frame << " up " << pos() << "\n";
        if (state_.back) record_ << frame << " back\n";
        if (state_.focus) record_ << frame << " focus " << (*state_.focus ? 1 : 0) << "\n";
        if (state_.pause) record_ << frame << " pause " << (*state_.pause ? 1 : 0) << "\n";
        record_.flush(); // a crash keeps what was played
    }

    // Colliders hear the pointer only while it is pressed, so only then is the canvas asked.
    overCanvas_ =
        (state_.held || state_.down || state_.up) && canvasHit_ && canvasHit_(state_.position);
    if (state_.focus || state_.pause) {
        // Handlers may destroy or create objects, which could upset a walk over the live lists.
        // Weak handles are gathered first, and components added by a handler are not called this
        // time.
        std::vector<Ref<Component>> all;
        for (auto& o : engine_.objects())
            if (!o->isDestroying() && o->activeInHierarchy())
                for (auto& c : o->components())
                    if (c->enabled()) all.emplace_back(c.get());
        for (auto& r : all) {
            if (state_.focus && r) r->onApplicationFocus(*state_.focus);
            // The handle is tested again because the focus handler just above may have destroyed
            // its own component.
            if (state_.pause && r) r->onApplicationPause(*state_.pause);
        }
    }
}

void Input::dispatchPointer() {
    // Without a camera, screen and world are one.
    state_.world = pointerWorld().value_or(Vec3(state_.position, 0)).xy();
    state_.overCanvas = overCanvas_;
    if (pointerTarget_) {
        pointerTarget_(state_);
        return;
    }
    // Collider pointer events go to the physics world, if this game has one.
    Physics2D* physics = Physics2D::find(engine_);
    if (!physics) return;
    if (!physics->drawOrderKey) {
        // The topmost collider is the one whose drawing is on top: sorting layer, then order.
        physics->drawOrderKey = [](const GameObject& g) {
            auto* d = g.getComponent<Drawable>();
            if (!d) return -1e9f;
            return static_cast<float>(Renderer::sortingLayerIndex(d->sortingLayer)) * 1e5f +
                   static_cast<float>(d->sortingOrder);
        };
    }
    physics->dispatchPointer(state_);
}

} // namespace engine
