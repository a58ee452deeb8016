#pragma once
// Base of the game's animated elements: holds its object's animator stopped until asked to
// play, and shows a chosen frame of a state.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}

class ClassBaseAnimation : public engine::Component {
public:
    void awake() override;
    // Slot order.
    void start() override;
    virtual void playAnimate();
    virtual void stopAnimate();

    void gotoAndStop(const std::string& nameAnim, int numFrame);
    // The state's length in frames of 1/60 s; 0 when there is none.
    float getAnimLengh(const std::string& nameAnim);

    engine::Ref<engine::Animator> anim;
    std::string lastNameAnim;
    float lastAnimLengh = 0;
    bool isHideIfSettingNoText = false;
};
