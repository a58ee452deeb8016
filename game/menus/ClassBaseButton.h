#pragma once
// The game's button. A press over its collider (or its canvas element) posts its own event,
// `nameEvent` followed by "BUTTON_DOWN", then "BUTTON_DOWN", both with the button's object;
// or, when a receiver is set, calls the named method on the receiver instead. It can lock
// itself after one press, and fade its image in or out.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/EventNames.h"

namespace engine {
class UIImage;
}

class ClassBaseButton : public engine::Component, public ClassBaseButtonEvents {
public:
    static constexpr std::string_view BUTTON_UP = "BUTTON_UP"; // defined, never posted
    static bool IsMouseDown;                                   // a pointer is down on some button

    static constexpr float kAlphaStep = 0.08f;

    void awake() override;
    // Slot order.
    virtual void onSelect();
    virtual void onPointerDown();
    void start() override;
    virtual void onPointerUp();
    void onMouseDown() override; // pressed over the collider
    virtual void endActionAlpha0();
    virtual void endActionAlpha1();

    void waitClickEvent(engine::GameObject* gameObject, const std::string& _nameFucntion);
    void setIsLock(bool isValueLock) { isLock = isValueLock; }
    void startAlphaTo0(bool isDestory = true, float step = kAlphaStep);
    void startAlphaTo1(bool isDestory = true, float step = kAlphaStep);
    // The press itself (a canvas press and a collider press both come here).
    void press();

    std::string nameEvent;
    bool isOnlyOneTouth = false;
    bool isLock = false;
    engine::Ref<engine::GameObject> objectReceiveEvent;
    std::string nameFucntion;
    engine::Ref<engine::UIImage> bImage; // none: the image on this object
    bool isHideIfSettingNoText = false;

private:
    engine::Routine fadeRoutine(bool toZero, bool isDestory, float step);
    engine::RoutineHandle fade_;
    bool isDestoryAfterFade_ = false;
};
