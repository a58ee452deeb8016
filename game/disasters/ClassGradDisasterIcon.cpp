/*
 * Runs the hail from the choice of its icon to the last stone, and the cloud that goes with it.
 * Selecting the icon brings the cloud in and waits for a release, then for a press, before the
 * storm begins with a flash and thunder. From then on fixedUpdate() drops one stone per column,
 * and the stones left serve as the timer. The cloud is a single shared object, made on demand,
 * which slides back out and destroys itself when the icon is deactivated or the hail is over.
 */
#include "game/disasters/ClassGradDisasterIcon.h"

#include <string>

#include "engine/anim/Tween.h"
#include "engine/content/Instantiate.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/ClassLevelController.h"
#include "game/core/ClassPicFon.h"

TD_COMPONENT(ClassGradDisasterIcon, ClassBaseIconDisaster) {
    f.field("itemGrad", &ClassGradDisasterIcon::itemGrad);
    f.field("isRandomGrad", &ClassGradDisasterIcon::isRandomGrad);
    f.field("soundGrom", &ClassGradDisasterIcon::soundGrom);
    f.field("volumeGrom", &ClassGradDisasterIcon::volumeGrom);
}

TD_COMPONENT(ClassObjGrad, ClassBaseGameObject) {}

using engine::GameObject;
using engine::Vec3;

namespace {
constexpr const char* kNameHail = "HAIL";
constexpr const char* kCloudPath = "objOblGradd";
} // namespace

// Positions in the list of columns still left, read in turn when isRandomGrad is off. Entries
// beyond the end of that list are replaced by 0 in fixedUpdate().
const int ClassGradDisasterIcon::arrRndX[89] = {
    71, 39, 56, 14, 80, 79, 58, 19, 3,  38, 16, 39, 2,  30, 48, 46, 22, 62, 16, 29, 68, 12, 6,
    42, 42, 34, 7,  18, 53, 36, 29, 9,  46, 21, 21, 18, 48, 24, 28, 48, 8,  15, 44, 36, 31, 4,
    27, 34, 27, 11, 11, 25, 2,  28, 10, 15, 23, 30, 21, 26, 25, 18, 2,  4,  0,  21, 0,  3,  2,
    1,  7,  12, 15, 1,  14, 2,  6,  1,  9,  2,  8,  6,  4,  0,  4,  2,  1,  1,  0};

ClassGradDisasterIcon::ClassGradDisasterIcon() {
    onMessage("waitStart", [this] { waitStart(); });
    onMessage("waitStartGrom", [this] { waitStartGrom(); });
}

// Lists the x of each column from the left edge up to, but not including, rightX. With rightX at 1
// and a step of 0.5 this gives -1, -0.5, 0 and 0.5; a rightX of zero or less gives no columns.
std::vector<float> ClassGradDisasterIcon::Columns(float rightX) {
    std::vector<float> xs;
    // Accumulated in single precision, as the columns always were.
    for (float x = -rightX; x < rightX; x += kColumnStep)
        xs.push_back(x);
    return xs;
}

void ClassGradDisasterIcon::start() {
    ClassBaseIconDisaster::start();
    nameDisaster = kNameHail;
    isWithTimer = true;
    isLoopSoundAction = true;
    volumeAction = kVolumeAction;
    arrXGrad = Columns(worldScreenSize.x);
    // Both counts start at the number of columns: one falls with each stone, the other stays as
    // the whole for the timer text.
    countGrads = startCountGrad = static_cast<int>(arrXGrad.size());
    engine::log::info("hail: {} columns from {} to {}", countGrads,
                      arrXGrad.empty() ? 0.f : arrXGrad.front(),
                      arrXGrad.empty() ? 0.f : arrXGrad.back());
}

void ClassGradDisasterIcon::setActivate() {
    const bool was = isActivate;
    ClassBaseIconDisaster::setActivate();
    // Goes on only when the icon has just become active, so a repeated call neither restarts the
    // cloud nor arms the release again.
    if (was || !isActivate) return;
    if (ClassObjGrad* cloud = ClassObjGrad::Instance()) cloud->startGoObj();
    auto& bus = NotificationCenter::getI();
    bus.removeCallback(ClassLevelController::EVENT_MOUSE_UP,
                       {this, &ClassGradDisasterIcon::startListenerMouseDownToStartDisaster});
    bus.addCallback(ClassLevelController::EVENT_MOUSE_UP,
                    {this, &ClassGradDisasterIcon::startListenerMouseDownToStartDisaster});
}

void ClassGradDisasterIcon::startListenerMouseDownToStartDisaster(NotificationCenter::Arg) {
    auto& bus = NotificationCenter::getI();
    bus.removeCallback(ClassLevelController::EVENT_MOUSE_UP,
                       {this, &ClassGradDisasterIcon::startListenerMouseDownToStartDisaster});
    // Removed before it is added, so that one press is not heard twice.
    removePressListener();
    bus.addCallback(ClassLevelController::EVENT_MOUSE_DOWN,
                    {this, &ClassGradDisasterIcon::mouseDownToStart});
}

void ClassGradDisasterIcon::mouseDownToStart(NotificationCenter::Arg) {
    if (!isPause && isActivate && !isStarted) startRoutine(waitTestIsClickOnIcon());
}

engine::Routine ClassGradDisasterIcon::waitTestIsClickOnIcon() {
    // The icons have had the press by then: a press on this icon has unselected it.
    co_await engine::wait::fixedStep();
    if (!isActivate || isStarted) co_return;
    // The press is used up from here on, whichever way the next test goes.
    removePressListener();
    // If this icon has already set off its hail, the press ends it and does not begin a second
    // one.
    if (isStartedGrad) {
        stop();
        co_return;
    }
    ClassPicFon::StartFlash();
    playThroughLevel(soundGrom, volumeGrom);
    isStartedGrad = true;
    waitStart();
}

void ClassGradDisasterIcon::waitStart() {
    if (isActivate) setStartDisaster(true, kTimeWork);
    invoke("waitStartGrom", static_cast<float>(engine().random().range(kGromMin, kGromMax)));
}

// Each thunderclap books the next one after a random delay. The chain ends with the first call
// that finds the icon inactive.
void ClassGradDisasterIcon::waitStartGrom() {
    ClassPicFon::StartFlash();
    playThroughLevel(soundGrom, volumeGrom);
    if (isActivate)
        invoke("waitStartGrom", static_cast<float>(engine().random().range(kGromMin, kGromMax)));
}

void ClassGradDisasterIcon::setStartDisaster(bool isStartTimer_, int timeWork_) {
    ClassBaseIconDisaster::setStartDisaster(isStartTimer_, timeWork_);
    removePressListener();
}

void ClassGradDisasterIcon::fixedUpdate() {
    // The stones are the countdown: the base's ticks do not run here.
    if (!isStarted || isPause) return;
    // The counter restarts from a random value, which varies the gap between stones. If kPauseDrop
    // were 10 and the restart value 4, the next stone would fall on the seventh step, when the
    // count reaches 11.
    if (++pauseGrad <= kPauseDrop) return;
    pauseGrad = engine().random().range(kPauseMin, kPauseMax);
    int i = 0;
    if (isRandomGrad) {
        i = countGrads > 0 ? engine().random().range(0, countGrads - 1) : 0;
    } else {
        ++n;
        i = n < static_cast<int>(std::size(arrRndX)) ? arrRndX[n] : 0;
    }
    // The table does not know how many columns this screen has, so a position outside the list
    // falls back to the first one left.
    if (i < 0 || i >= static_cast<int>(arrXGrad.size())) i = 0;
    if (!arrXGrad.empty()) {
        engine::instantiate(itemGrad, Vec3(arrXGrad[i], worldScreenSize.y + kDropAbove, 0), 0);
        // A used column leaves the list, so no column gets a second stone and later positions
        // refer to the shorter list.
        arrXGrad.erase(arrXGrad.begin() + i);
    }
    // Scales the stones left, this one included, to the range shown. Multiplying first keeps the
    // whole-number division from losing everything: with 40 columns and a range of 20, a count of
    // 39 shows 19, while 39 / 40 alone would be 0.
    const int shown = startCountGrad > 0 ? countGrads * kTimerShownHail / startCountGrad : 0;
    setTimerText(std::to_string(shown), true);
    if (--countGrads <= 0) timerOver();
}

// With the count at zero, the next drop that falls due takes it below zero and calls timerOver().
void ClassGradDisasterIcon::setTimer0() {
    ClassBaseIconDisaster::setTimer0();
    countGrads = 0;
}

void ClassGradDisasterIcon::setDeactivate() {
    ClassBaseIconDisaster::setDeactivate();
    // Asks m_Instance and not Instance(), which would make a new cloud just to hide it.
    if (auto* cloud = ClassObjGrad::m_Instance.get()) cloud->startHideObj();
    NotificationCenter::getI().removeCallback(
        ClassLevelController::EVENT_MOUSE_UP,
        {this, &ClassGradDisasterIcon::startListenerMouseDownToStartDisaster});
}

void ClassGradDisasterIcon::stop() {
    ClassBaseIconDisaster::stop();
    setDisasterOver();
    removePressListener();
}

void ClassGradDisasterIcon::setDisasterOver() {
    // The last stone ends the hail through stop and the base's timerOver: it is over once.
    if (!isStarted) return;
    ClassBaseIconDisaster::setDisasterOver();
    if (auto* cloud = ClassObjGrad::m_Instance.get()) cloud->startHideObj();
}

void ClassGradDisasterIcon::removePressListener() {
    NotificationCenter::getI().removeCallback(ClassLevelController::EVENT_MOUSE_DOWN,
                                              {this, &ClassGradDisasterIcon::mouseDownToStart});
}

// Both callbacks name this object, so they must leave the bus before it goes.
void ClassGradDisasterIcon::destroy() {
    removePressListener();
    NotificationCenter::getI().removeCallback(
        ClassLevelController::EVENT_MOUSE_UP,
        {this, &ClassGradDisasterIcon::startListenerMouseDownToStartDisaster});
    ClassBaseIconDisaster::destroy();
}

// --- the storm cloud ---------------------------------------------------------------------

engine::Ref<ClassObjGrad> ClassObjGrad::m_Instance;

// Returns the current cloud or makes one; null means the template could not be placed or lacks the
// component. place() is called here because the caller may start the slide before start() has run,
// and the slide needs endPosY.
ClassObjGrad* ClassObjGrad::Instance() {
    if (auto* c = m_Instance.get()) return c;
    GameObject* o = engine::instantiate(kCloudPath);
    if (!o) {
        engine::log::error("hail: the cloud template \"{}\" could not be placed", kCloudPath);
        return nullptr;
    }
    auto* c = o->getComponent<ClassObjGrad>();
    if (!c) {
        engine::log::error("hail: \"{}\" has no ClassObjGrad", kCloudPath);
        return nullptr;
    }
    m_Instance = c;
    c->place();
    return c;
}

// Works out the two resting heights, once only, since a second call would throw a moving cloud
// back to its start. With the top at 5, half the picture 2 high, and factors of 1 and 1.5, the
// cloud would wait at 7 and come down to 4. Without a renderer both heights are the top edge.
void ClassObjGrad::place() {
    if (isPlaced_) return;
    isPlaced_ = true;
    measureWorldScreenSize();
    float e = 0;
    if (auto* r = gameObject()->getComponent<engine::SpriteRenderer>()) e = r->worldSize().y / 2;
    startPosY = worldScreenSize.y + e * kHiddenAbove;
    endPosY = startPosY - e * kShownDrop;
    gameObject()->setPosition(Vec3(0, startPosY, 0));
}

void ClassObjGrad::start() {
    ClassBaseGameObject::start();
    m_Instance = this;
    place();
}

// Stops a slide already under way, so that going in and coming out do not both move the cloud. The
// callback holds a Ref, which comes up empty if the cloud has gone by then.
void ClassObjGrad::startGoObj() {
    engine::tween::stopAll(gameObject());
    engine::TweenOptions o;
    o.time = kGoTime;
    o.onComplete = [r = engine::Ref<ClassObjGrad>(this)] {
        if (auto* c = r.get()) c->stopedGo();
    };
    engine::tween::moveTo(gameObject(), Vec3(0, endPosY, 0), o);
}

void ClassObjGrad::startHideObj() {
    engine::tween::stopAll(gameObject());
    engine::TweenOptions o;
    o.time = kHideTime;
    o.onComplete = [r = engine::Ref<ClassObjGrad>(this)] {
        if (auto* c = r.get()) c->stopedHide();
    };
    engine::tween::moveTo(gameObject(), Vec3(0, startPosY, 0), o);
}

void ClassObjGrad::stopedGo() {
    engine::tween::stopAll(gameObject());
}

// A hidden cloud is not kept; the next selection makes a new one through Instance().
void ClassObjGrad::stopedHide() {
    engine::tween::stopAll(gameObject());
    engine().destroy(gameObject());
}

void ClassObjGrad::destroy() {
    engine::tween::stopAll(gameObject());
    // Clears the shared reference only if it still points here, so a newer cloud is not forgotten.
    if (m_Instance.get() == this) m_Instance.reset();
    ClassBaseGameObject::destroy();
}
