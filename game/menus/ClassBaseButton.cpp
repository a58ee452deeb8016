/*
 * Turns a press into notifications or into a message to one object, and fades the button's image
 * in or out. Pointer messages and onMouseDown meet in press, which ignores a locked button and
 * chooses the receiver. Both fades share one routine and one handle.
 */
#include "game/menus/ClassBaseButton.h"

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/ui/UI.h"
#include "game/core/ClassFlags.h"
#include "game/core/NotificationCenter.h"

TD_COMPONENT(ClassBaseButton, Component) {
    f.field("nameEvent", &ClassBaseButton::nameEvent);
    f.field("isOnlyOneTouth", &ClassBaseButton::isOnlyOneTouth);
    f.field("isLock", &ClassBaseButton::isLock);
    f.field("objectReceiveEvent", &ClassBaseButton::objectReceiveEvent);
    f.field("nameFucntion", &ClassBaseButton::nameFucntion);
    f.field("bImage", &ClassBaseButton::bImage);
    f.field("isHideIfSettingNoText", &ClassBaseButton::isHideIfSettingNoText);
}

bool ClassBaseButton::IsMouseDown = false;

void ClassBaseButton::awake() {
    if (!bImage) bImage = gameObject()->getComponent<engine::UIImage>();
    // The canvas tells its elements by name.
    onMessage("OnPointerDown", [this] { onPointerDown(); });
    onMessage("OnPointerUp", [this] { onPointerUp(); });
}

void ClassBaseButton::start() {
    if (isHideIfSettingNoText && ClassFlags::IsNoText) gameObject()->setActive(false);
}

void ClassBaseButton::onSelect() {
    IsMouseDown = true;
    NotificationCenter::getI().postNotification(BUTTON_DOWN, gameObject());
}

void ClassBaseButton::onPointerDown() {
    IsMouseDown = true;
    press();
}

void ClassBaseButton::onPointerUp() {
    IsMouseDown = false;
}

void ClassBaseButton::onMouseDown() {
    press();
}

void ClassBaseButton::press() {
    if (isLock) return;
    engine::Ref<engine::GameObject> self(gameObject());
    // Without a receiver the press goes to the bus twice, first under the button's own name and
    // then under the general one. The first listener may destroy the button, hence the check
    // between them.
    if (!objectReceiveEvent) {
        auto& bus = NotificationCenter::getI();
        bus.postNotification(nameEvent + std::string(BUTTON_DOWN), gameObject());
        if (!self) return;
        bus.postNotification(BUTTON_DOWN, gameObject());
    } else {
        objectReceiveEvent->sendMessage(nameFucntion);
    }
    // A handler may have destroyed the button.
    if (self) isLock = isOnlyOneTouth;
}

// Setting an object switches press from the bus to a direct message; passing null switches it
// back.
void ClassBaseButton::waitClickEvent(engine::GameObject* o, const std::string& _nameFucntion) {
    objectReceiveEvent = o;
    nameFucntion = _nameFucntion;
}

void ClassBaseButton::startAlphaTo0(bool isDestory, float step) {
    if (!gameObject()->activeInHierarchy()) return;
    // A running fade is stopped first, or two routines would write the same alpha.
    if (fade_) stopRoutine(fade_);
    fade_ = startRoutine(fadeRoutine(true, isDestory, step));
}

void ClassBaseButton::startAlphaTo1(bool isDestory, float step) {
    if (!gameObject()->activeInHierarchy()) return;
    if (fade_) stopRoutine(fade_);
    fade_ = startRoutine(fadeRoutine(false, isDestory, step));
}

engine::Routine ClassBaseButton::fadeRoutine(bool toZero, bool isDestory, float step) {
    isDestoryAfterFade_ = isDestory;
    auto* img = bImage.get();
    if (!img) co_return;
    img->color.a = toZero ? 1.0f : 0.0f;
    for (;;) {
        co_await engine::wait::endOfFrame();
        // Fetched again after each wait, because the image may have gone in the meantime.
        img = bImage.get();
        if (!img) co_return;
        const float next = img->color.a + (toZero ? -step : step);
        // Stops before passing the end value: with a step of 0.3 alpha goes 1, 0.7, 0.4, 0.1, and
        // the end action then writes exactly 0.
        if (toZero ? next < 0 : next > 1) break;
        img->color.a = next;
    }
    // Cleared so that the next fade does not try to stop a finished routine.
    fade_ = {};
    if (toZero)
        endActionAlpha0();
    else
        endActionAlpha1();
}

void ClassBaseButton::endActionAlpha0() {
    if (auto* img = bImage.get()) img->color.a = 0;
    if (isDestoryAfterFade_) engine().destroy(gameObject());
}

void ClassBaseButton::endActionAlpha1() {
    if (auto* img = bImage.get()) img->color.a = 1;
    if (isDestoryAfterFade_) engine().destroy(gameObject());
}
