#pragma once
// The see-video buttons. Each is interactable exactly while a rewarded video is ready and,
// when it was interactable as its scene started, jumps every 4.5 seconds to draw the eye.
// ClassButSkip is the level's skip button in the same clothes; ClassSkipWithNoAds a second,
// always shown skip button.
#include "engine/core/Ref.h"
#include "game/menus/ClassBaseButton.h"

namespace engine {
class UIButton;
}

// The button that offers a video; its press shows one (no reward when not ready).
class ClassButtonAds : public ClassBaseButton {
public:
    void awake() override;
    virtual void clickSeeAds();
};

class ClassShowAdsButton : public ClassButtonAds {
public:
    static constexpr float kPunchTime = 1.5f;
    static constexpr float kPunchDelay = 3.0f;
    static constexpr float kPixelsPerUnit = 100; // the canvas counts reference pixels

    void start() override;
    void update() override;
    virtual void testInteractable();
    void butAnimation();

    engine::Ref<engine::UIButton> but;
    float yMoveUp = 0.4f;

protected:
    void followAnimatorSpeed(bool interactable);
};

class ClassButSkip : public ClassShowAdsButton {
public:
    void start() override;
    void testInteractable() override;

private:
    // Its texts, arrow and picture are shown exactly while it can be pressed.
    void showLooks(bool on);
};

class ClassSkipWithNoAds : public ClassBaseButton {};
