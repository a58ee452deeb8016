/*
 * Takes a pop-up panel from hidden, through a short count of frames, to the centre and out again.
 * update runs the count and the backdrop's fades; the slides are tweens that report by message
 * name to stopedInCenter and stopedInHome. isWaitABitWas, isStopedInCenterWas and isStartClose
 * record the steps passed, so an override that replaces a step must still set its flag. The static
 * list tells a closing panel whether others still need the pause.
 */
#include "game/progress/ClassBaseMenuSlider.h"

#include <algorithm>

#include "engine/anim/Tween.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/ui/UI.h"
#include "game/menus/UiSounds.h"

TD_COMPONENT(ClassBaseMenuSlider, ClassBaseGameObject) {
    f.field("mainParent", &ClassBaseMenuSlider::mainParent);
    f.field("panel", &ClassBaseMenuSlider::panel);
    f.field("speedShow", &ClassBaseMenuSlider::speedShow);
    f.field("timerStart", &ClassBaseMenuSlider::timerStart);
    f.field("soundSliderStart", &ClassBaseMenuSlider::soundSliderStart);
    f.field("soundSliderOver", &ClassBaseMenuSlider::soundSliderOver);
    f.field("soundClick", &ClassBaseMenuSlider::soundClick);
}

std::vector<ClassBaseMenuSlider*> ClassBaseMenuSlider::ArrBaseMenuSliders;

void ClassBaseMenuSlider::awake() {
    ui_sounds::orDefault(soundSliderStart, ui_sounds::kSliderStart);
    ui_sounds::orDefault(soundSliderOver, ui_sounds::kSliderOver);
    ui_sounds::orDefault(soundClick, ui_sounds::kClick);
    // Completion calls of the slide tweens arrive by name.
    onMessage("stopedInCenter", [this] { stopedInCenter(); });
    onMessage("stopedInHome", [this] { stopedInHome(); });
    creation();
}

void ClassBaseMenuSlider::creation() {
    ArrBaseMenuSliders.push_back(this);
    isListed_ = true;
    // The scale has to be read before it is zeroed; waitABit puts it back when the panel comes in.
    startScale = gameObject()->localScale();
    gameObject()->setLocalScale({0, 0, startScale.z});
}

void ClassBaseMenuSlider::start() {
    ClassBaseGameObject::start();
    audioSours = gameObject()->addComponent<engine::AudioSource>();
    if (engine::GameObject* p = panel.get()) panelRender = p->getComponent<engine::UIImage>();
    setPanelAlpha(0);
    isChangingAlphaPanelToBlack = true;
}

void ClassBaseMenuSlider::setPanelAlpha(float a) {
    if (auto* r = panelRender.get()) r->color.a = a;
}

float ClassBaseMenuSlider::panelAlpha() const {
    auto* r = panelRender.get();
    return r ? r->color.a : 0;
}

void ClassBaseMenuSlider::update() {
    ClassBaseGameObject::update();
    // The counter goes up before the test, so with timerStart at 6 the panel comes in on the
    // seventh update.
    if (!isWaitABitWas && ++timeWaitStart > timerStart) {
        isWaitABitWas = true;
        waitABit();
    }
    if (isChangingAlphaPanelToBlack) {
        const float a = panelAlpha() + kPanelAlphaStep;
        // A step that would reach kPanelAlpha is not applied, so the fade stops just short of it;
        // stopedInCenter sets the exact value.
        if (a < kPanelAlpha)
            setPanelAlpha(a);
        else
            isChangingAlphaPanelToBlack = false;
    }
    if (isChangingAlphaPanelTo0) {
        // Without a backdrop image panelAlpha gives 0, so this ends on its first pass. From 0.95
        // it takes about 19 frames.
        const float a = panelAlpha() - kPanelAlphaStep;
        if (a > 0) {
            setPanelAlpha(a);
        } else {
            isChangingAlphaPanelTo0 = false;
            if (engine::GameObject* p = panel.get()) engine().destroy(p);
        }
    }
}

void ClassBaseMenuSlider::waitABit() {
    isWaitABitWas = true;
    SetPauseResumeGameToAll(true);
    engine::GameObject* o = gameObject();
    o->setLocalScale(startScale);
    const engine::Vec3 here = o->localPosition();
    centerPos = {0, 0, here.z};
    // The laid-out position is kept as the place clickClose slides back to.
    upPos = here;
    engine::TweenOptions opts;
    opts.time = speedShow;
    // Real time keeps the slide moving although the game has just been paused.
    opts.realTime = true;
    opts.completeMessage = "stopedInCenter";
    engine::tween::moveLocalTo(o, centerPos, opts);
    ui_sounds::play(audioSours.get(), soundSliderStart, kVolumeSliderStart);
}

void ClassBaseMenuSlider::stopedInCenter() {
    isStopedInCenterWas = true;
    gameObject()->setLocalPosition(centerPos);
    isChangingAlphaPanelToBlack = false;
    setPanelAlpha(kPanelAlpha);
}

void ClassBaseMenuSlider::clickClose() {
    if (isStartClose) return;
    isStartClose = true;
    isChangingAlphaPanelToBlack = false;
    isChangingAlphaPanelTo0 = true;
    engine::GameObject* o = gameObject();
    if (!isWaitABitWas) {
        // Closed before it came in: it goes home from where it stands, and never comes in.
        isWaitABitWas = true;
        // waitABit normally fills upPos; as it will not run now, the slide-out needs its target
        // from here.
        upPos = o->localPosition();
    }
    // A slide-in still under way would pull against the slide-out and, on finishing, send
    // stopedInCenter, which snaps the panel back to the centre.
    engine::tween::stopAll(o);
    engine::TweenOptions opts;
    opts.time = kSpeedHide;
    opts.realTime = true;
    opts.completeMessage = "stopedInHome";
    engine::tween::moveLocalTo(o, upPos, opts);
    ui_sounds::play(audioSours.get(), soundSliderOver, kVolumeSliderOver);
}

void ClassBaseMenuSlider::stopedInHome() {
    // A dialog closed over another panel leaves the game paused for the panel below.
    const bool othersOpen = std::any_of(ArrBaseMenuSliders.begin(), ArrBaseMenuSliders.end(),
                                        [this](ClassBaseMenuSlider* s) { return s != this; });
    if (!othersOpen) SetPauseResumeGameToAll(false);
    engine::GameObject* root = mainParent ? mainParent.get() : gameObject();
    engine().destroy(root);
}

void ClassBaseMenuSlider::playClick(float volume) {
    ui_sounds::play(audioSours.get(), soundClick, volume);
}

void ClassBaseMenuSlider::destroy() {
    if (isListed_) {
        // A pointer left in the list would make every other panel's stopedInHome count this one as
        // open and leave the game paused.
        std::erase(ArrBaseMenuSliders, this);
        isListed_ = false;
    }
    ClassBaseGameObject::destroy();
}
