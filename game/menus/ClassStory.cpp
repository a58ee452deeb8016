#include "game/menus/ClassStory.h"

#include "engine/anim/Tween.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/store/Prefs.h"
#include "engine/ui/UI.h"
#include "game/core/AutoFade.h"
#include "game/text_sound/ClassMusic.h"

TD_COMPONENT(ClassStory, Component) {
    f.field("soundMus", &ClassStory::soundMus);
}
TD_COMPONENT(ClassPartStory1, ClassBasePartStory) {}
TD_COMPONENT(ClassPartStory2, ClassBasePartStory) {}
TD_COMPONENT(ClassPartStory3, ClassBasePartStory) {}
TD_COMPONENT(ClassPartStory4, ClassBasePartStory) {
    f.field("cr", &ClassPartStory4::cr);
}
TD_COMPONENT(ClassPartStoryButton, ClassBasePartStory) {}
TD_COMPONENT(ClassButStoryNext, Component) {}

namespace {
constexpr int kLevel1 = 1;
}

void ClassStory::awake() {
    onMessage("playMusic", [this] { ClassMusic::PlayMusic(soundMus, 1, false); });
}

void ClassStory::start() {
    invoke("playMusic", kMusicDelay);
}

void ClassStory::update() {
    if (IsFinish) return;
    auto* in = engine::Input::get();
    if (!in || !in->state().held) return;
    IsFinish = true;
    startRoutine(finish());
}

// n becomes 1 before the loop, so with kFinishSteps at 10 this waits nine fixed steps. That gives
// a touch on the next button time to set IsBtnPress, in which case the pictures are left alone.
engine::Routine ClassStory::finish() {
    ++n;
    while (n < kFinishSteps) {
        co_await engine::wait::fixedStep();
        ++n;
    }
    if (!ClassButStoryNext::IsBtnPress) ClassBasePartStory::CreateFinish();
}

void ClassStory::onDestroy() {
    // The menu's fly-in elements must tween again.
    IsFinish = false;
}

engine::Vec3 ClassPartStory2::getPointOutOfScreen() {
    return pointAboveScreen();
}

void ClassPartStory3::start() {
    ClassBasePartStory::start();
    easeType = engine::Ease::OutQuad;
}

engine::Vec3 ClassPartStory3::getPointOutOfScreen() {
    // Only x changes, so the picture flies in level with its home position.
    engine::Vec3 p = homePos;
    p.x = halfScreen().x + size().x * kOutside;
    return p;
}

void ClassPartStory4::awake() {
    const engine::Vec3 own = gameObject()->localScale();
    ClassBasePartStory::awake();
    startScale = {kStartScale, kStartScale, 1};
    gameObject()->setLocalScale(own);
}

void ClassPartStory4::start() {
    ClassBasePartStory::start();
    easeType = engine::Ease::InCubic;
    for (auto* l : gameObject()->getComponentsInChildren<engine::UILabel>(true))
        labels_.emplace_back(l, l->color.a);
    setAlpha(0);
}

void ClassPartStory4::setAlpha(float a) {
    if (auto* c = cr.get()) c->color.a = a;
    for (auto& [l, own] : labels_)
        if (auto* t = l.get()) t->color.a = own * a;
}

void ClassPartStory4::startTween() {
    if (ClassStory::IsFinish || isTweenStart) return;
    isTweenStart = true;
    engine::TweenOptions o;
    o.time = timeGo;
    o.ease = engine::Ease::InCubic;
    o.realTime = true;
    o.completeMessage = "stopedInHome";
    engine::tween::scaleTo(gameObject(), {1, 1, startScale.z}, o);
    fade_ = startRoutine(fade());
}

engine::Routine ClassPartStory4::fade() {
    float a = 0;
    setAlpha(a);
    // 142 steps of 0.007 bring alpha to about 0.994; one more would pass 1, so the loop ends
    // there.
    while (a + kFadeStep <= 1) {
        co_await engine::wait::seconds(kFadeEvery);
        a += kFadeStep;
        setAlpha(a);
    }
}

void ClassPartStory4::createFinish() {
    ClassBasePartStory::createFinish();
    // A fade still running would overwrite the full alpha set below with a lower value at its next
    // step.
    if (fade_) stopRoutine(fade_);
    gameObject()->setLocalScale({1, 1, 1});
    setAlpha(1);
}

void ClassPartStoryButton::start() {
    ClassBasePartStory::start();
    easeType = engine::Ease::OutBounce;
    if (engine::prefs().getInt(IsStoryWas, 0) == 1) pauseStart = kReturningPause;
}

engine::Vec3 ClassPartStoryButton::getPointOutOfScreen() {
    return pointAboveScreen();
}

void ClassPartStoryButton::stopedInHome() {
    engine::TweenOptions o;
    o.time = kNudgeTime;
    o.delay = kNudgeDelay;
    // The nudge reports its end under this method's own name, so it starts itself again: a 4
    // second delay, then 1.5 seconds of movement.
    o.completeMessage = "stopedInHome";
    engine::tween::punchPosition(gameObject(), {0, kNudge, 0}, o);
}

void ClassButStoryNext::awake() {
    onMessage("startLevel_1", [this] { startLevel_1(); });
}

void ClassButStoryNext::start() {
    // The flag is static, so a press from an earlier visit would otherwise keep finish from
    // placing the pictures.
    IsBtnPress = false;
}

void ClassButStoryNext::startLevel_1() {
    // Set first, so that a finish routine still counting its steps sees the press.
    IsBtnPress = true;
    ClassMusic::StopMusic();
    engine::prefs().setInt(IsStoryWas, 1);
    AutoFade::LoadLevelByInd(kLevel1, 0, 0, engine::Color::black());
}
