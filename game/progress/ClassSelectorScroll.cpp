#include "game/progress/ClassSelectorScroll.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "game/menus/ClassBaseButton.h"
#include "game/menus/UiSounds.h"
#include "game/progress/ClassIconLevel.h"

TD_COMPONENT(ClassSelectorScroll, ClassBaseGameObject) {
    f.field("maxY", &ClassSelectorScroll::maxY);
    f.field("soundClick", &ClassSelectorScroll::soundClick);
}

engine::Ref<ClassSelectorScroll> ClassSelectorScroll::SelectorScroll;

void ClassSelectorScroll::awake() {
    ui_sounds::orDefault(soundClick, ui_sounds::kClickIcon);
    gameObject()->setName(kObjectName);
}

void ClassSelectorScroll::start() {
    ClassBaseGameObject::start();
    audioSours = gameObject()->addComponent<engine::AudioSource>();
    startPos = gameObject()->position();
    isMoveWas = false;
    SelectorScroll = this;
    startRoutine(showCurrent());
}

engine::Routine ClassSelectorScroll::showCurrent() {
    co_await engine::wait::fixedStep();
    // The list goes down by the current icon's height: with maxY at -20, an icon at 8 puts the
    // list at -8, one at 30 stops it at -20, and one below 0 leaves it at 0.
    const float y = std::clamp(-ClassIconLevel::GetCurrentPositionY(), maxY, 0.0f);
    gameObject()->setPosition({0, y, gameObject()->position().z});
}

engine::Vec3 ClassSelectorScroll::pointerWorld() const {
    // Without a camera, screen and world are one.
    return engine::Input::pointerWorld().value_or(engine::Vec3(engine::Input::mousePosition(), 0));
}

void ClassSelectorScroll::setY(float y) {
    gameObject()->setPosition({0, y, startPos.z});
}

void ClassSelectorScroll::lateUpdate() {
    // A glide in progress also stands still while this holds, because glide is called only from
    // the end of this method.
    if (ClassBaseButton::IsMouseDown || isClickOnIconLevel) return;
    if (engine::Input::mouseButton()) {
        isMove = false;
        const engine::Vec3 m = pointerWorld();
        if (!isDrag) {
            isDrag = true;
            isMoveWas = false;
            isSlowDown = false;
            startMousePos = m;
            lastMousePos = m;
        }
        const float y = gameObject()->position().y;
        const float newY = std::clamp(y + (m.y - lastMousePos.y), maxY, startPos.y);
        // Measured from where the press began, so a slow drag adds up over many frames. Once set,
        // it stays set until release, even if the pointer comes back.
        if (std::abs(m.y - startMousePos.y) > kTapSlop) isMoveWas = true;
        oldPos = gameObject()->position();
        setY(newY);
        lastPos = gameObject()->position();
        lastMousePos = m;
        return;
    }
    if (isDrag) {
        isDrag = false;
        // isMoveWas is read by the icon's release in this frame's pointer phase, which ran
        // before this step; it is cleared only now.
        isMoveWas = false;
        isSlowDown = true;
        // The distance covered in the last held frame, so the speed is per frame, not per second.
        // A pointer at rest before release gives 0 and no glide.
        speed = gameObject()->position().y - oldPos.y;
    }
    if (isSlowDown) glide();
}

void ClassSelectorScroll::glide() {
    speed *= kGlideFriction;
    const float b = gameObject()->position().y + speed;
    // The glide goes on only while it is fast enough and strictly inside the limits. A step that
    // would pass an end is replaced below by the end itself.
    if (std::abs(speed) > kGlideStop && b > maxY && b < 0) {
        setY(b);
        return;
    }
    isSlowDown = false;
    if (b > 0) setY(0);
    if (b < maxY) setY(maxY);
}

void ClassSelectorScroll::goNewPosY(float newPosY) {
    const engine::Vec3 p = gameObject()->position();
    // Shifts the list so that what was at height newPosY comes to 0: from -4 with newPosY 3 the
    // target is -7, unless a limit stops it.
    const float y = std::clamp(p.y - newPosY, maxY, 0.0f);
    // Without this the glide would go on changing the height during the move.
    isSlowDown = false;
    startMoveTo({p.x, y, p.z}, kMoveTime, {0, 0, p.z});
}

void ClassSelectorScroll::clickOnIconLevel() {
    ui_sounds::play(audioSours.get(), soundClick, 1);
    isClickOnIconLevel = true;
    isMove = false;
}

void ClassSelectorScroll::destroy() {
    if (isDestroyWas) return;
    if (SelectorScroll.get() == this) SelectorScroll.reset();
    ClassBaseGameObject::destroy();
}
