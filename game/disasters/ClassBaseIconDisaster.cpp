#include "game/disasters/ClassBaseIconDisaster.h"

#include <algorithm>
#include <limits>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "game/checks/LevelRoles.h"
#include "game/core/ClassLevelController.h"
#include "game/disasters/ClassIconController.h"
#include "game/disasters/ClassNameDisasterSlider.h"
#include "game/disasters/ClassTutorialFingers.h"
#include "game/text_sound/Sound.h"
#include "game/world/ClassPicBoom.h"

using engine::Color;
using engine::GameObject;
using engine::Vec3;

std::vector<engine::Ref<ClassBaseIconDisaster>> ClassBaseIconDisaster::ArrIconDisasterObjClass;

TD_COMPONENT(ClassBaseIconDisaster, ClassBaseGameObject) {
    f.field("nameDisaster", &ClassBaseIconDisaster::nameDisaster);
    f.field("textTimerW", &ClassBaseIconDisaster::textTimerW);
    f.field("textTimerB", &ClassBaseIconDisaster::textTimerB);
    f.field("picObvodka", &ClassBaseIconDisaster::picObvodka);
    f.field("soundSelect", &ClassBaseIconDisaster::soundSelect);
    f.field("volumeSelect", &ClassBaseIconDisaster::volumeSelect);
    f.field("isLoopSoundSelect", &ClassBaseIconDisaster::isLoopSoundSelect);
    f.field("soundAction", &ClassBaseIconDisaster::soundAction);
    f.field("volumeAction", &ClassBaseIconDisaster::volumeAction);
    f.field("isLoopSoundAction", &ClassBaseIconDisaster::isLoopSoundAction);
    f.field("soundStandartStart", &ClassBaseIconDisaster::soundStandartStart);
    f.field("soundButton", &ClassBaseIconDisaster::soundButton);
    f.field("volumeButton", &ClassBaseIconDisaster::volumeButton);
    f.field("soundTimer", &ClassBaseIconDisaster::soundTimer);
    f.field("volumeTimer", &ClassBaseIconDisaster::volumeTimer);
    f.field("soundTimerOver", &ClassBaseIconDisaster::soundTimerOver);
    f.field("volumeTimerOver", &ClassBaseIconDisaster::volumeTimerOver);
    f.field("scaleForObvodka", &ClassBaseIconDisaster::scaleForObvodka);
}

TD_COMPONENT(ClassHelpDisasterIcon, ClassBaseIconDisaster) {
    f.field("arrTruWayDisasters", &ClassHelpDisasterIcon::arrTruWayDisasters);
}

namespace {
[[maybe_unused]] const bool isIcon =
    levelcheck::addRole(levelcheck::Role::DisasterIcon, [](const engine::GameObject& o) {
        return o.getComponent<ClassBaseIconDisaster>() != nullptr;
    });
} // namespace

namespace {
const Color kSelectedTint{255 / 255.0f, 235 / 255.0f, 4 / 255.0f, 1};
const Color kRunningTint{1, 0, 0, 1};
constexpr float kSelectedScale = 1.1f;
constexpr float kClosedAlpha = 0.5f;
constexpr float kStandartStartVolume = 0.3f;
// The countdown shows tenths of its length and ticks aloud from this number down.
constexpr int kTimerShown = 10;
constexpr int kTickSoundFrom = 3;

// A copy of the registry: an icon's reaction may destroy icons or make new ones.
std::vector<engine::Ref<ClassBaseIconDisaster>> liveIcons() {
    std::vector<engine::Ref<ClassBaseIconDisaster>> out;
    for (const auto& r : ClassBaseIconDisaster::ArrIconDisasterObjClass)
        if (r) out.push_back(r);
    return out;
}

void post(std::string_view name, GameObject* sender) {
    NotificationCenter::getI().postNotification(name, sender);
}

// May be null, so callers test it before use.
ClassIconController* bar() {
    return ClassIconController::IconController.get();
}
} // namespace

// Leaves the registry alone; destroy() takes icons out of it. From 2, the first highlight uses
// layers 4 and 5.
void ClassBaseIconDisaster::ClearStatic() {
    LayerOrder = 2;
    IsMouseEventHappened = false;
}

void ClassBaseIconDisaster::start() {
    ClassBaseGameObject::start();
    audioSours = gameObject()->addComponent<engine::AudioSource>();
    ArrIconDisasterObjClass.emplace_back(this);
    auto& bus = NotificationCenter::getI();
    bus.addCallback(ClassLevelController::EVENT_MOUSE_DOWN,
                    {this, &ClassBaseIconDisaster::mouseDown});
    bus.addCallback(ClassLevelController::EVENT_MOUSE_UP, {this, &ClassBaseIconDisaster::mouseUp});
    // Lets destroy() skip the bus for an icon whose start() never ran.
    isListening_ = true;
    if (GameObject* o = picObvodka.get()) o->setActive(false);
    // The white text alone decides whether the icon has a timer; a black one without it does not
    // count.
    if (textTimerW) {
        setTimerText("", false);
        isWithTimer = true;
    }
    // Only x is kept, and later scaling sets all three axes from it, so an icon is expected to
    // have a uniform scale.
    startScale = gameObject()->localScale().x;
}

// --- picking ---------------------------------------------------------------------------

float ClassBaseIconDisaster::getDistMouse() const {
    const std::optional<Vec3> p = engine::Input::pointerWorld();
    if (!p) return std::numeric_limits<float>::max();
    return engine::Vec2::distance(p->xy(), gameObject()->position().xy());
}

void ClassBaseIconDisaster::mouseDown(NotificationCenter::Arg) {
    if (isMove) return;
    distMouse = getDistMouse();
    // Only marks the icon. Several icons can be in reach of one press, and TestMouseNeast()
    // settles which of them gets it.
    if (distMouse < kPickDistance) isMouseEvent = true;
}

void ClassBaseIconDisaster::mouseUp(NotificationCenter::Arg) {
    if (isMove) return;
    distMouse = getDistMouse();
    // Unlike mouseDown(), this also clears a mark left by a press that was released out of reach.
    isMouseEvent = distMouse < kPickDistance;
}

void ClassBaseIconDisaster::TestMouseNeast(bool isWasDown) {
    const auto icons = liveIcons();
    ClassBaseIconDisaster* best = nullptr;
    float bestDist = std::numeric_limits<float>::max();
    // Strictly nearer: at equal distance the icon that started first keeps the press.
    for (const auto& r : icons) {
        ClassBaseIconDisaster* icon = r.get();
        if (!icon || !icon->isMouseEvent) continue;
        // The mark is used up for losers as well as for the winner, or an old press would count
        // again at the next call. With distances 0.4 and 0.3 the second icon wins.
        icon->isMouseEvent = false;
        if (icon->distMouse < bestDist) {
            bestDist = icon->distMouse;
            best = icon;
        }
    }
    if (!best) return;
    if (isWasDown)
        best->setMouseDownReal();
    else
        best->setMouseUpReal();
}

bool ClassBaseIconDisaster::GetIsAnyIconMove() {
    return std::any_of(ArrIconDisasterObjClass.begin(), ArrIconDisasterObjClass.end(),
                       [](const auto& r) { return r && r->isMove; });
}

std::vector<std::string> ClassBaseIconDisaster::GetNameStartedDisasters() {
    std::vector<std::string> names;
    for (const auto& r : ArrIconDisasterObjClass)
        if (r && r->isStarted) names.push_back(r->nameDisaster);
    return names;
}

// What a press does depends on the icon's state: an unselected one is selected, a running one is
// stopped, and one that is selected but not running is unselected. While any icon is moving,
// presses are ignored.
void ClassBaseIconDisaster::setMouseDownReal() {
    if (GetIsAnyIconMove()) return;
    // Selecting or stopping runs listeners that may destroy this object, so it is held weakly and
    // tested again before the last post.
    engine::Ref<GameObject> self(gameObject());
    if (isOpen) {
        if (!isActivate)
            setActivate();
        else if (isStarted)
            setStopByMouse();
        else
            setUnselectByMouse();
        IsMouseEventHappened = true;
    }
    // A closed icon's press still reaches the eggs, but those who follow the icons hear it.
    if (self) post(MOUSE_DOWN_HAPPENED, self.get());
}

void ClassBaseIconDisaster::setUnselectByMouse() {
    playThroughLevel(soundButton, volumeButton);
    // Comes before the bar and the listeners are told, so that they find the icon already
    // inactive.
    setDeactivate();
    if (auto* b = bar()) b->iconUnselected(gameObject());
    post(DISASTER_UNSELECTED, gameObject());
}

void ClassBaseIconDisaster::setStopByMouse() {
    playThroughLevel(soundButton, volumeButton);
    setDeactivate();
}

// --- the life of an icon ---------------------------------------------------------------

void ClassBaseIconDisaster::setActivate() {
    if (isStarted || GetIsAnyIconMove()) return;
    isActivate = true;
    const float s = startScale * kSelectedScale;
    gameObject()->setLocalScale(Vec3(s, s, s));
    showObvodka(kSelectedTint);
    if (isWithTimer) setTimerText(std::to_string(kTimerShown), true);
    if (auto* b = bar()) b->iconSelected(gameObject());
    post(DISASTER_SELECTED, gameObject());
    if (auto* f = ClassFingerSelect::FingerSelect.get()) f->iconSelected();
    if (auto* f = ClassFingerStart::FingerStart.get()) f->iconSelected();
    if (auto* f = ClassFingerStartRazlom::FingerStartRazlom.get()) f->iconSelected();
    if (auto* p = ClassPicBoom::PicBoom.get()) p->iconSelected();
    if (!soundSelect.empty())
        Sound::Play(audioSours.get(), soundSelect, volumeSelect, isLoopSoundSelect, false, true);
    playThroughLevel(soundButton, volumeButton);
    if (auto* banner = ClassNameDisasterSlider::Instance()) banner->show(nameDisaster);
}

void ClassBaseIconDisaster::setStartDisaster(bool isStartTimer_, int timeWork_) {
    isStarted = true;
    if (isStartTimer_) {
        isStartTimer = true;
        // startTimer keeps the full length, which fixedUpdate() needs to turn the ticks left into
        // tenths.
        timeWork = startTimer = timeWork_;
        // Without this, steps left over from an earlier countdown would shorten the first tick.
        stepTimer = 0;
        setTimerText(std::to_string(kTimerShown), true);
    }
    Sound::Play(audioSours.get(), soundAction, volumeAction, isLoopSoundAction, false, true);
    playThroughLevel(soundStandartStart, kStandartStartVolume);
    showObvodka(kRunningTint);
    post(DISASTER_START, gameObject());
    if (auto* b = bar()) b->iconStarted(gameObject());
    if (auto* f = ClassFingerSelect::FingerSelect.get()) f->iconStart();
    if (auto* f = ClassFingerStart::FingerStart.get()) f->iconStart();
    if (auto* f = ClassFingerStartRazlom::FingerStartRazlom.get()) f->iconStart();
}

void ClassBaseIconDisaster::setDeactivate() {
    // Makes a second call harmless, which matters because the mouse, the timer and another
    // disaster can all lead here.
    if (!isActivate) return;
    isActivate = false;
    if (auto* f = ClassFingerSelect::FingerSelect.get()) f->iconUnselected();
    if (auto* f = ClassFingerStart::FingerStart.get()) f->iconUnselected();
    if (auto* f = ClassFingerStartRazlom::FingerStartRazlom.get()) f->iconUnselected();
    // Must come before stop(): it sets the icon's alpha back to 1, which would undo the faded look
    // that setClose() gives.
    hideObvodka();
    hideBanner();
    gameObject()->setLocalScale(Vec3(startScale, startScale, startScale));
    if (isWithTimer) setTimerText("", false);
    if (isStarted) {
        stop();
        if (isWithTimer) playThroughLevel(soundTimerOver, volumeTimerOver);
    }
    if (auto* a = audioSours.get()) a->stop();
}

void ClassBaseIconDisaster::setDeactivateByStartedOtherDisaster(ClassBaseIconDisaster*) {
    // The icon is not switched off at once but after the next fixed step. If it has been
    // deactivated by then, setDeactivate() returns without doing anything.
    startRoutine(deactivateAfterStep());
}

engine::Routine ClassBaseIconDisaster::deactivateAfterStep() {
    co_await engine::wait::fixedStep();
    setDeactivate();
}

void ClassBaseIconDisaster::stop() {
    if (isStartTimer) {
        isStartTimer = false;
        setTimerText("", false);
    }
    hideObvodka();
    setClose();
}

void ClassBaseIconDisaster::setClose() {
    // The icon is faded but stays in the registry, and a press on it still posts
    // MOUSE_DOWN_HAPPENED.
    if (auto* r = render.get()) r->color.a = kClosedAlpha;
    isOpen = false;
}

void ClassBaseIconDisaster::setDisasterOver() {
    hideBanner();
    hideObvodka();
    // The bar's reaction may destroy this object, so it is tested again before the post.
    engine::Ref<GameObject> self(gameObject());
    if (auto* b = bar()) b->iconOver(gameObject());
    if (self) post(DISASTER_OVER, self.get());
    // Cleared only after the bar and the listeners have been told, so GetNameStartedDisasters()
    // still lists this disaster while they react.
    isStarted = false;
    if (auto* a = audioSours.get()) a->stop();
}

void ClassBaseIconDisaster::setTimer0() {
    // Does not end the countdown at once: the next tick of fixedUpdate() finds no time left and
    // calls timerOver().
    timeWork = 0;
}

void ClassBaseIconDisaster::fixedUpdate() {
    if (!isStartTimer || isPause) return;
    // One tick of timeWork lasts kStepsPerTick fixed steps; a pause keeps the steps already
    // counted.
    if (++stepTimer < kStepsPerTick) return;
    stepTimer = 0;
    --timeWork;
    // Integer division rounds down. With a length of 30, 29 ticks left show 9, 12 show 4 and 11
    // show 3, where the ticking sound begins. A length of 0 is caught to avoid dividing by zero.
    const int shown = startTimer == 0 ? 0 : timeWork * kTimerShown / startTimer;
    setTimerText(std::to_string(shown), true);
    // Several ticks can show the same number, and the sound is played only when it changes: for a
    // length of 30, at 11, 8, 5 and 2 ticks left.
    if (shown <= kTickSoundFrom && shown != oldValueTimer)
        playThroughLevel(soundTimer, volumeTimer);
    oldValueTimer = shown;
    if (timeWork <= 0) timerOver();
}

void ClassBaseIconDisaster::timerOver() {
    // The order matters: setDeactivate() calls stop() only while isStarted is set, and
    // setDisasterOver() clears it.
    setDeactivate();
    setDisasterOver();
}

void ClassBaseIconDisaster::destroy() {
    if (isListening_) {
        auto& bus = NotificationCenter::getI();
        // A callback built anew equals the registered one, because target and method are the same.
        bus.removeCallback(ClassLevelController::EVENT_MOUSE_DOWN,
                           {this, &ClassBaseIconDisaster::mouseDown});
        bus.removeCallback(ClassLevelController::EVENT_MOUSE_UP,
                           {this, &ClassBaseIconDisaster::mouseUp});
        isListening_ = false;
    }
    auto& arr = ArrIconDisasterObjClass;
    // Dead handles go too: they belong to icons of an earlier level.
    arr.erase(std::remove_if(arr.begin(), arr.end(),
                             [this](const engine::Ref<ClassBaseIconDisaster>& r) {
                                 return !r || r.get() == this;
                             }),
              arr.end());
    ClassBaseGameObject::destroy();
}

// --- looks and sounds ------------------------------------------------------------------

void ClassBaseIconDisaster::showObvodka(Color tint) {
    // Each highlight takes two layers, the outline on the even one and the icon just above it: 4
    // and 5, then 6 and 7. Starting a selected icon raises it again.
    LayerOrder += 2;
    if (GameObject* o = picObvodka.get()) {
        o->setActive(true);
        o->setLocalScale(Vec3(scaleForObvodka, scaleForObvodka, scaleForObvodka));
        if (auto* s = o->getComponent<engine::SpriteRenderer>()) {
            s->color = tint;
            s->sortingOrder = LayerOrder;
        }
    }
    if (auto* r = render.get()) r->sortingOrder = LayerOrder + 1;
}

void ClassBaseIconDisaster::hideObvodka() {
    auto* r = render.get();
    if (r) {
        // Back to the common layer below all highlighted icons, whose layers start at 4.
        r->sortingOrder = 1;
        r->color.a = 1;
    }
    if (GameObject* o = picObvodka.get()) {
        o->setActive(false);
        if (auto* s = o->getComponent<engine::SpriteRenderer>(); s && r) s->color = r->color;
    }
}

void ClassBaseIconDisaster::hideBanner() {
    // The banner may by now show another icon's name, which must stay.
    if (auto* banner = ClassNameDisasterSlider::m_instance.get();
        banner && banner->nameDisasterEnglish == nameDisaster)
        banner->hide();
}

void ClassBaseIconDisaster::setTimerText(const std::string& text, bool show) {
    // Both texts get the same string so that they stay in step; either may be missing.
    for (auto* t : {textTimerW.get(), textTimerB.get()}) {
        if (!t) continue;
        t->text = text;
        t->setEnabled(show);
    }
}

void ClassBaseIconDisaster::playThroughLevel(const engine::ClipRef& clip, float volume) {
    // Played by the level controller and not through audioSours, so the stop() in setDeactivate()
    // does not cut these sounds off. Without a controller they are silent.
    if (auto* lc = ClassLevelController::LevelController.get()) lc->playSound(clip, volume);
}
