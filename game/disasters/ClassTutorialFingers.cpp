/*
 * Runs the tutorial's hint text and pointing fingers. The hint listens on the bus for a selected
 * icon and then destroys itself, while the fingers are driven by direct calls through their static
 * references, which start sets and onDestroy clears. Showing a finger switches its object active,
 * and onEnable then starts the tap of its picture. ClassFingerSelect is visible while no icon is
 * selected; the other fingers hide themselves in start and appear on selection.
 */
#include "game/disasters/ClassTutorialFingers.h"

#include <cmath>
#include <numbers>

#include <spdlog/spdlog.h>

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "game/core/EventNames.h"
#include "game/disasters/ClassIconController.h"

TD_COMPONENT(ClassHintText, Component) {}
TD_COMPONENT(ClassFingerBase, Component) {}
TD_COMPONENT(ClassFingerSelect, ClassFingerBase) {}
TD_COMPONENT(ClassFingerStart, ClassFingerBase) {}
TD_COMPONENT(ClassFingerStartRazlom, ClassFingerBase) {}
TD_COMPONENT(ClassFingerStart2, ClassFingerBase) {}

namespace {
// Null when there is no icon bar; both placing routines then leave their object where it stands.
engine::GameObject* firstIcon() {
    auto* bar = ClassIconController::IconController.get();
    return bar ? bar->getIcon(0) : nullptr;
}
} // namespace

// --- hint text ----------------------------------------------------------------------------

void ClassHintText::start() {
    startRoutine(placeAtFirstIcon());
}

engine::Routine ClassHintText::placeAtFirstIcon() {
    for (int i = 0; i < kWaitLayoutSteps; ++i)
        co_await engine::wait::fixedStep();
    if (auto* icon = firstIcon()) gameObject()->setPosition(icon->position());
    NotificationCenter::getI().addCallback(ClassBaseIconDisasterEvents::DISASTER_SELECTED,
                                           {this, &ClassHintText::iconSelected});
}

void ClassHintText::iconSelected(NotificationCenter::Arg) {
    // A second selection during the two steps of waiting would otherwise start another leave and
    // destroy the object twice.
    if (isLeaving_) return;
    isLeaving_ = true;
    startRoutine(leave());
}

engine::Routine ClassHintText::leave() {
    for (int i = 0; i < kWaitLeaveSteps; ++i)
        co_await engine::wait::fixedStep();
    NotificationCenter::getI().removeCallback(ClassBaseIconDisasterEvents::DISASTER_SELECTED,
                                              {this, &ClassHintText::iconSelected});
    engine().destroy(gameObject());
}

void ClassHintText::onDestroy() {
    // Covers an object destroyed by some other way than leave, whose callback would still be on
    // the bus.
    NotificationCenter::getI().removeCallback(ClassBaseIconDisasterEvents::DISASTER_SELECTED,
                                              {this, &ClassHintText::iconSelected});
}

// --- fingers ------------------------------------------------------------------------------

void ClassFingerBase::awake() {
    // Without a child picture_ stays null, and onEnable starts no tap.
    if (gameObject()->childCount() > 0) {
        picture_ = gameObject()->child(0);
        rest_ = picture_->localPosition();
    }
}

void ClassFingerBase::onEnable() {
    if (picture_) startRoutine(tap());
}

void ClassFingerBase::onDisable() {
    // Hiding can interrupt a tap halfway, so the picture is put back to rest for the next showing.
    if (auto* p = picture_.get()) p->setLocalPosition(rest_);
}

void ClassFingerBase::show(bool on) {
    gameObject()->setActive(on);
}

engine::Routine ClassFingerBase::tap() {
    // The fingertip is the picture's bottom: a tap moves along the picture's own down, so a
    // turned hand still taps towards what it points at. Real time: the finger keeps tapping
    // while a panel pauses the game.
    float t = 0;
    // The loop ends once the picture is gone and its reference reads null.
    while (auto* p = picture_.get()) {
        const float r = p->localRotation() * std::numbers::pi_v<float> / 180;
        // Half a sine per period: at t = 0.2 the phase is 0.25 and d about 0.085, the full 0.12
        // comes at 0.4 s, and at 0.8 s the picture is back at rest.
        const float phase = std::fmod(t, kTapPeriod) / kTapPeriod;
        const float d = kTapDepth * std::sin(phase * std::numbers::pi_v<float>);
        // Turned by r, the direction (0, -1) becomes (sin r, -cos r): at 90 degrees the tap goes
        // towards positive x. The offset is added to rest_, not to the last position, so taps do
        // not add up.
        p->setLocalPosition({rest_.x + d * std::sin(r), rest_.y - d * std::cos(r), rest_.z});
        co_await engine::wait::frame();
        t += engine::Engine::current().time().unscaledDeltaTime;
    }
}

void ClassFingerSelect::start() {
    FingerSelect = this;
    startRoutine(placeAtFirstIcon());
}

engine::Routine ClassFingerSelect::placeAtFirstIcon() {
    for (int i = 0; i < kWaitLayoutSteps; ++i)
        co_await engine::wait::fixedStep();
    if (auto* icon = firstIcon()) {
        const engine::Vec3 p = icon->position();
        // An icon at (-6, 4) puts the finger at (-3.8, 2.7); the finger keeps its own z.
        gameObject()->setPosition({p.x + kOffsetX, p.y + kOffsetY, gameObject()->position().z});
    }
}

void ClassFingerSelect::onDestroy() {
    // A newer finger may already hold the static reference, so it is cleared only while it still
    // names this one.
    if (FingerSelect.get() == this) FingerSelect.reset();
}

void ClassFingerSelect::iconSelected() {
    show(false);
}

void ClassFingerSelect::iconUnselected() {
    show(true);
}

void ClassFingerSelect::iconStart() {
    engine().destroy(gameObject());
}

void ClassFingerStart::start() {
    // The reference stays set while the finger is hidden, so callers can still reach it to show
    // it.
    FingerStart = this;
    show(false);
}

void ClassFingerStart::onDestroy() {
    if (FingerStart.get() == this) FingerStart.reset();
}

void ClassFingerStart::iconSelected() {
    show(true);
}

void ClassFingerStart::iconUnselected() {
    show(false);
}

void ClassFingerStart::iconStart() {
    engine().destroy(gameObject());
}

void ClassFingerStartRazlom::start() {
    FingerStartRazlom = this;
    show(false);
}

void ClassFingerStartRazlom::onDestroy() {
    if (FingerStartRazlom.get() == this) FingerStartRazlom.reset();
}

void ClassFingerStartRazlom::iconSelected() {
    show(true);
}

void ClassFingerStartRazlom::iconUnselected() {
    show(false);
}

void ClassFingerStartRazlom::iconStart() {
    engine().destroy(gameObject());
}

void ClassFingerStartRazlom::nozhStart() {
    engine().destroy(gameObject());
}

void ClassFingerStart2::start() {
    FingerStart2 = this;
    show(false);
}

void ClassFingerStart2::onDestroy() {
    if (isListening_)
        NotificationCenter::getI().removeCallback(ClassLevelControllerEvents::EVENT_MOUSE_DOWN,
                                                  {this, &ClassFingerStart2::iconStart});
    if (FingerStart2.get() == this) FingerStart2.reset();
}

void ClassFingerStart2::iconSelected() {
    spdlog::debug("finger: throw the ball");
    show(true);
    // Repeated selections must not register the callback twice, as onDestroy removes it once.
    if (isListening_) return;
    isListening_ = true;
    NotificationCenter::getI().addCallback(ClassLevelControllerEvents::EVENT_MOUSE_DOWN,
                                           {this, &ClassFingerStart2::iconStart});
}

void ClassFingerStart2::iconStart(NotificationCenter::Arg) {
    spdlog::debug("finger: ball thrown");
    engine().destroy(gameObject());
}
