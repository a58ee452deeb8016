/*
 * Controls an animator through its speed alone: start finds it and freezes it at 0, playAnimate
 * sets 1, and stopAnimate and gotoAndStop set 0 again. While no animator has been found, these
 * calls do nothing.
 */
#include "game/menus/ClassBaseAnimation.h"

#include "engine/anim/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "game/core/ClassFlags.h"

TD_COMPONENT(ClassBaseAnimation, Component) {
    f.field("isHideIfSettingNoText", &ClassBaseAnimation::isHideIfSettingNoText);
}

namespace {
constexpr float kFramesPerSecond = 60;
}

void ClassBaseAnimation::awake() {
    // Animation events reach the component by name.
    onMessage("playAnimate", [this] { playAnimate(); });
    onMessage("stopAnimate", [this] { stopAnimate(); });
}

void ClassBaseAnimation::start() {
    anim = gameObject()->getComponent<engine::Animator>();
    if (auto* a = anim.get()) a->speed = 0;
    if (isHideIfSettingNoText && ClassFlags::IsNoText) gameObject()->setActive(false);
}

void ClassBaseAnimation::playAnimate() {
    if (auto* a = anim.get()) a->speed = 1;
}

void ClassBaseAnimation::stopAnimate() {
    if (auto* a = anim.get()) a->speed = 0;
}

float ClassBaseAnimation::getAnimLengh(const std::string& nameAnim) {
    lastNameAnim = nameAnim;
    const engine::AnimClip* c = anim ? anim->clip(nameAnim) : nullptr;
    lastAnimLengh = c ? c->length * kFramesPerSecond : 0;
    return lastAnimLengh;
}

void ClassBaseAnimation::gotoAndStop(const std::string& nameAnim, int numFrame) {
    auto* a = anim.get();
    if (!a) return;
    const float len = getAnimLengh(nameAnim);
    // Frames are numbered from 1 and turned into a fraction of the clip. A clip of 0.5 s has 30
    // frames, so frame 16 gives 15 / 30 = 0.5; an unknown clip gives 0.
    const float t = len > 0 ? (1.0f / len) * static_cast<float>(numFrame - 1) : 0;
    a->play(nameAnim, t);
    a->speed = 0;
}
