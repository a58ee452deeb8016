#include "game/core/ClassLevelController.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/content/Instantiate.h"
#include "engine/content/SceneManager.h"
#include "engine/content/SoundCheck.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/store/Prefs.h"
#include "game/core/AutoFade.h"
#include "game/core/ClassFlags.h"
#include "game/disasters/ClassBaseIconDisaster.h"
#include "game/disasters/ClassIconController.h"
#include "game/eggs/ClassEggAnimation.h"
#include "game/eggs/Egg.h"
#include "game/menus/ClassSliderYesNoMain.h"
#include "game/progress/ClassIconLevel.h"
#include "game/progress/ClassLevelMenu.h"
#include "game/progress/ClassScores.h"
#include "game/progress/StoreKeys.h"
#include "game/text_sound/ClassButMusic.h"
#include "game/text_sound/ClassButSound.h"
#include "game/text_sound/ClassLocalizeText.h"
#include "game/text_sound/ClassMusic.h"
#include "game/text_sound/Sound.h"
#include "game/text_sound/SoundNames.h"
#include "game/world/ClassDynamicObjects.h"

using engine::prefs;

TD_COMPONENT(ClassLevelController, ClassBaseGameObject) {
    f.field("k_MaxMinX", &ClassLevelController::k_MaxMinX);
    f.field("k_MaxMinY", &ClassLevelController::k_MaxMinY);
    f.field("isAllToAleep", &ClassLevelController::isAllToAleep);
    f.field("cameraStandartSize", &ClassLevelController::cameraStandartSize);
    f.field("cameraiPadSize", &ClassLevelController::cameraiPadSize);
    f.field("k_DopStandartSize", &ClassLevelController::k_DopStandartSize);
    f.field("k_DopiPadSize", &ClassLevelController::k_DopiPadSize);
    f.field("k_timeLiveOskolok", &ClassLevelController::k_timeLiveOskolok);
    f.field("k_FadeOutOskolok", &ClassLevelController::k_FadeOutOskolok);
    f.field("isOskolokConnected", &ClassLevelController::isOskolokConnected);
    f.field("soundFail", &ClassLevelController::soundFail);
    f.field("addToTimeWaitLevelWin", &ClassLevelController::addToTimeWaitLevelWin);
}

engine::Ref<ClassLevelController> ClassLevelController::LevelController;
int ClassLevelController::NumLevel = 0;
int ClassLevelController::CountReset = 0;
bool ClassLevelController::isMouseDown = false;
int ClassLevelController::TimeWaitLose = 0;

namespace {
constexpr int kSoundSources = 10;
// The lose wait, in physics steps of rest: the eggs laugh at the player, then the level restarts.
constexpr int kLaughAfterSteps = 180; // 3.6 s
// Counted from the same zero as the laugh: 8.4 s at the same step length, so 4.8 s after it.
constexpr int kRestartAfterSteps = 420;
constexpr const char* kRestartHint = "If you stuck\non a level\nUSE 'NEXT LEVEL'";
const std::string kMusicFolder = sound_names::kLevelMusicFolder;
// The content check reports a track of the music table that has no file.
const engine::content::RequiredSounds kLevelMusic{[] {
    std::vector<std::string> v;
    for (int n = 1; n <= ClassFlags::CountLevels; ++n)
        v.push_back(kMusicFolder + ClassLevelController::MusicForLevel(n).name);
    return v;
}};

ClassIconController* iconControllerOf(const engine::Ref<engine::GameObject>& o) {
    engine::GameObject* g = o.get();
    return g ? g->getComponentInChildren<ClassIconController>() : nullptr;
}
} // namespace

void ClassLevelController::awake() {
    ClassButSound::Init();
    ClassButMusic::Init();
    Sound::Init();
    // Timed calls by name.
    onMessage("waitLevelWin", [this] { waitLevelWin(); });
    onMessage("ShowSliderCompleteLevel", [this] { ShowSliderCompleteLevel(); });
}

void ClassLevelController::start() {
    ClassBaseGameObject::start();
    // Must precede PlayMusic, which works through this reference and returns at once when it is
    // empty.
    LevelController = this;
    for (int i = 0; i < kSoundSources; ++i)
        arrAudio.emplace_back(gameObject()->addComponent<engine::AudioSource>());
    // The window is landscape on every platform we run on; nothing to turn.
    isLevelPassed = false;
    TimeWaitLose = 0;
    startStep_ = engine().time().fixedStepCount;
    // Level number and scene index are the same number, which is why the exits can load a level by
    // NumLevel.
    NumLevel = engine::scenes().activeSceneIndex();
    PlayMusic();
    // Remembered before layoutForScreen overwrites it; the resize handler needs the original
    // value.
    if (auto* cam = engine::Camera::main()) sceneCameraSize_ = cam->orthographicSize;
    layoutForScreen();
    // Before the icon bar, which is laid out through the camera.
    engine::Screen::whenResized(
        *this,
        [this] {
            // The corner is measured through the camera, so the scene's own size goes back first.
            // Otherwise the bounds would be derived from the size set by the previous layout and
            // differ from those start computed.
            if (auto* cam = engine::Camera::main()) cam->orthographicSize = sceneCameraSize_;
            measureWorldScreenSize();
            layoutForScreen();
        },
        -10);
    controllerIconDisasters = engine::instantiate("disasterControler");
    ClassLevelMenu::Instance()->ShowNumLevel(NumLevel);
    prefs().setInt(ClassIconLevel::NumCurrentLevel, NumLevel);
    listen(true);
    if (auto* r = render.get()) r->setEnabled(false);
    startRoutine(startSleepRoutine());
    // The hint needs level 4 or later and at least two restarts, and is not repeated once its
    // preference is stored.
    if (prefs().getInt(std::string(IS_WAS_FIRST_RESET), 0) == 0 && NumLevel > 3 && CountReset > 1)
        startRoutine(restartHintRoutine());
}

void ClassLevelController::layoutForScreen() {
    // The bounds come from the corner measured before the camera is resized below. A corner at (6,
    // 4) gives 7.2 and 4.8 with the default factors, and its ratio of exactly 1.5 selects the
    // narrow camera size.
    outScreenX = worldScreenSize.x * k_MaxMinX;
    outScreenY = worldScreenSize.y * k_MaxMinY;
    if (auto* cam = engine::Camera::main()) {
        // A height of 0 is kept out of the division and counts as wide.
        const bool narrow = worldScreenSize.y != 0 && worldScreenSize.x / worldScreenSize.y <= 1.5f;
        cam->orthographicSize =
            narrow ? cameraiPadSize * k_DopiPadSize : cameraStandartSize * k_DopStandartSize;
    }
}

void ClassLevelController::listen(bool on) {
    auto& bus = NotificationCenter::getI();
    // One table serves both adding and removing, so the two stay in step; a new subscription
    // belongs here.
    const std::pair<std::string_view, NotificationCenter::callback> subs[] = {
        {Egg::EGG_DIE, {this, &ClassLevelController::eggDiead}},
        {ClassIconController::DISASTERS_COUNT_OVER,
         {this, &ClassLevelController::disastersCountOver}},
        {ClassIconController::DISASTER_ACTION_FINISHED,
         {this, &ClassLevelController::disasterActionFinished}},
        {ClassBaseIconDisaster::DISASTER_START, {this, &ClassLevelController::wakeUpObjects}},
    };
    for (auto& [name, cb] : subs) {
        if (on)
            bus.addCallback(name, cb);
        else
            bus.removeCallback(name, cb);
    }
    isListening_ = on;
}

engine::Routine ClassLevelController::startSleepRoutine() {
    const uint64_t startStep = engine().time().fixedStepCount;
    co_await engine::wait::fixedStep();
    ResetLevelObjectsStatic();
    while (engine().time().fixedStepCount - startStep < kStepsBeforeSleep)
        co_await engine::wait::fixedStep();
    if (isAllToAleep) ClassDynamicObjects::SetAllToSleep();
}

engine::Routine ClassLevelController::restartHintRoutine() {
    for (int i = 0; i < kStepsBeforeRestartHint; ++i)
        co_await engine::wait::fixedStep();
    prefs().setInt(std::string(IS_WAS_FIRST_RESET), 1);
    CountReset = 0;
    ClassSliderYesNoMain::Show(ClassLocalizeText::GetText(kRestartHint), true, false, true, 0,
                               kRestartHintFontSize);
}

void ClassLevelController::update() {
    ClassBaseGameObject::update();
    if (isPause) return;
    // Turns the held state into single press and release events by comparing it with isMouseDown.
    // A button released during a pause is noticed at the first update after it.
    const bool held = engine::Input::mouseButton();
    if (held && !isMouseDown)
        pointerEvent(true);
    else if (!held && isMouseDown)
        pointerEvent(false);
}

void ClassLevelController::pointerEvent(bool isDown) {
    isMouseDown = isDown;
    NotificationCenter::getI().postNotification(isDown ? EVENT_MOUSE_DOWN : EVENT_MOUSE_UP,
                                                gameObject());
    // The icons claim the press first; a press they took never reaches the eggs.
    ClassBaseIconDisaster::TestMouseNeast(isDown);
    if (!ClassBaseIconDisaster::IsMouseEventHappened) Egg::TestMouseNeast(isDown);
    // A claim holds for one press or release, so the next event starts out open to the eggs.
    ClassBaseIconDisaster::IsMouseEventHappened = false;
}

bool ClassLevelController::AllEggsDead() {
    // An empty list counts as all dead, since all_of is true for an empty range;
    // disastersCountOver then starts no lose wait.
    return std::all_of(Egg::ArrEggsObjClass.begin(), Egg::ArrEggsObjClass.end(),
                       [](const Egg* e) { return e->isDied; });
}

void ClassLevelController::stopLoseWait() {
    if (corWaitLevelLose) stopRoutine(corWaitLevelLose);
}

void ClassLevelController::eggDiead(NotificationCenter::Arg) {
    // Deaths during a fade are ignored, so a level that is already being left is not decided
    // again.
    if (AutoFade::IsFading) return;
    isLiveEggsNo = AllEggsDead();
    if (!isLiveEggsNo) return;
    ClassIconController* icons = iconControllerOf(controllerIconDisasters);
    if (icons) icons->stopAllDisastersIfLevelPassed();
    stopLoseWait();
    // A disaster still at work puts the win off; disasterActionFinished completes it, relying on
    // the isLiveEggsNo value set above.
    const bool acting = icons && icons->getIsExistsWorkedDisaster();
    if (!acting && !isLevelPassed) levelWinFromGame();
}

void ClassLevelController::disasterActionFinished(NotificationCenter::Arg) {
    // Matters only after the last egg has died: a disaster that ends with eggs alive leaves the
    // lose wait running.
    if (!isLiveEggsNo || isLevelPassed) return;
    stopLoseWait();
    levelWinFromGame();
}

void ClassLevelController::disastersCountOver(NotificationCenter::Arg) {
    // The flag is not cleared again, so a controller starts the lose wait at most once, even if
    // the event is posted repeatedly.
    if (AllEggsDead() || isLoseWaitStarted_) return;
    isLoseWaitStarted_ = true;
    corWaitLevelLose = startRoutine(waitLevelLose());
}

void ClassLevelController::wakeUpObjects(NotificationCenter::Arg) {
    ClassDynamicObjects::SetAllWakeUp();
}

engine::Routine ClassLevelController::waitLevelLose() {
    TimeWaitLose = 0;
    for (;;) {
        // Movement above 0.1 starts the count of rest again, but only until the eggs have laughed.
        // From then on motion no longer holds back the restart.
        if (ClassDynamicObjects::MaxSpeed > 0.1f && !eggWasSmeh) TimeWaitLose = 0;
        // Cleared after every look, so the next pass judges only speeds recorded in between.
        ClassDynamicObjects::MaxSpeed = 0;
        // Tested for equality before the count is raised, so one climb from 0 to 420 triggers the
        // laugh once, after 180 waited steps.
        if (TimeWaitLose == kLaughAfterSteps && !isLevelPassed) {
            Egg::StartSmehToAll();
            playSound(soundFail, 0.5f);
            eggWasSmeh = true;
        }
        ++TimeWaitLose;
        if (TimeWaitLose >= kRestartAfterSteps) break;
        co_await engine::wait::fixedStep();
    }
    // The routine is about to end by itself; dropping the handle leaves stopLoseWait nothing to
    // stop later.
    corWaitLevelLose = {};
    // The eggs are checked once more at the end, so a level with none left alive ends as a win and
    // not a restart.
    if (AllEggsDead()) {
        levelWinFromGame();
    } else {
        reportLevelEnd(false);
        RESET();
    }
}

void ClassLevelController::reportLevelEnd(bool isWon) {
    // Physics steps since start, so the figure does not depend on the frame rate.
    const uint64_t steps = engine().time().fixedStepCount - startStep_;
    std::printf("level %d: %s after %llu steps\n", NumLevel, isWon ? "won" : "lost",
                static_cast<unsigned long long>(steps));
    std::fflush(stdout);
    if (LevelEndListener) LevelEndListener(isWon);
}

void ClassLevelController::resetTimeWaitLose() {
    TimeWaitLose = 0;
}

void ClassLevelController::ResetLoseWait() {
    if (auto* lc = LevelController.get()) lc->resetTimeWaitLose();
}

void ClassLevelController::levelWinFromGame() {
    // Bus handlers and the lose wait can both arrive here. isLevelPassed stays false until the
    // delayed waitLevelWin runs, so this flag is what keeps a second win from being scheduled
    // meanwhile.
    if (isWaitLevelWin) return;
    isWaitLevelWin = true;
    invoke("waitLevelWin", addToTimeWaitLevelWin);
}

void ClassLevelController::waitLevelWin() {
    levelPassed(1);
    reportLevelEnd(true);
    invoke("ShowSliderCompleteLevel", kDelayCompletePanel);
}

void ClassLevelController::levelPassed(int isNoSkip) {
    isLevelPassed = true;
    stopLoseWait();
    const int n = NumLevel;
    auto& p = prefs();
    p.setInt(ClassIconLevel::passedLevelKey(n), 1);
    // A mark of 1 is final: skipping a level that was once won without a skip does not lower it.
    if (p.getInt(ClassIconLevel::noSkipLevelKey(n)) != 1)
        p.setInt(ClassIconLevel::noSkipLevelKey(n), isNoSkip);
    const int score = ClassScores::Scores;
    // Both score keys change only on a new best. With a stored best of 300, a run of 250 leaves
    // them as they were.
    if (p.getInt(ClassIconLevel::maxScoreLevelKey(n)) < score) {
        p.setInt(ClassIconLevel::scoreLevelKey(n), score);
        p.setInt(ClassIconLevel::maxScoreLevelKey(n), score);
    }
    // A next level that is still closed is only noted as ready to open; an open one becomes the
    // current level. Passing level 12 with 13 open stores 13.
    if (p.getInt(ClassIconLevel::openLevelKey(n + 1)) == 0)
        p.setInt(ClassIconLevel::NumLevelReadyForOpen, n + 1);
    else if (n != ClassFlags::CountLevels)
        p.setInt(ClassIconLevel::NumCurrentLevel, n + 1);
    ClassScores::isStopScore = true;
}

void ClassLevelController::levelWinFromSkip() {
    // The 0 records a pass by skipping. This path has no delay and makes no end report, unlike
    // waitLevelWin.
    levelPassed(0);
    ShowSliderCompleteLevel();
}

void ClassLevelController::ShowSliderCompleteLevel() {
    if (auto* hud = ClassLevelMenu::m_Instance.get()) hud->showSliderCompleteLevel();
}

void ClassLevelController::playSound(const engine::ClipRef& clip, float volume) {
    // Takes the sources in turn, so a new effect gets the one handed out longest ago. The index
    // moves before use: the first effect plays on source 1, and source 9 is followed by source 0.
    if (++indAudio > kSoundSources - 1) indAudio = 0;
    engine::AudioSource* src =
        indAudio < static_cast<int>(arrAudio.size()) ? arrAudio[indAudio].get() : nullptr;
    Sound::Play(src, clip, volume, false, false, true);
}

ClassLevelController::MusicChoice ClassLevelController::MusicForLevel(int n) {
    // The limits are inclusive and the first match wins, so the tests must stay in rising order.
    // Levels 28 and 119 share a track but not a volume: 0.3 against 0.61.
    if (n <= 28) return {"musGame", 0.3f};
    if (n <= 49) return {"musGame2", 0.6f};
    if (n <= 93) return {"musGame3", 0.6f};
    if (n <= 118) return {"musGame4", 0.61f};
    if (n <= 136) return {"musGame", 0.61f};
    if (n <= 152) return {"musGame2", 0.6f};
    return {"musGame3", 0.6f};
}

void ClassLevelController::PlayMusic() {
    ClassLevelController* lc = LevelController.get();
    if (!lc) return;
    const MusicChoice m = MusicForLevel(NumLevel);
    lc->musGame = engine::ClipRef{kMusicFolder + m.name, {}};
    ClassMusic::PlayMusic(lc->musGame, m.volume, true);
}

void ClassLevelController::ResetLevelObjectsStatic() {
    ClassBaseIconDisaster::ClearStatic();
    // With the flag down, a button that is still held is reported as a new press at the next
    // update.
    isMouseDown = false;
    ClassEggAnimation::ClearStaticVar();
}

void ClassLevelController::unloadCurrentLevel() {
    ResetLevelObjectsStatic();
}

void ClassLevelController::RESET() {
    unloadCurrentLevel();
    // start compares this count when it decides on the hint, so it has to survive the reload as a
    // static.
    ++CountReset;
    AutoFade::LoadLevelByInd(NumLevel);
}

void ClassLevelController::NEXT_LEVEL_FROM_PAUSE() {
    // After the last level the next scene in the build list is no level: the selector then.
    if (!ClassIconLevel::HasLevelScene(NumLevel + 1)) {
        SELECTOR();
        return;
    }
    unloadCurrentLevel();
    // The new scene's controller sets the number again from its own scene index.
    ++NumLevel;
    AutoFade::LoadLevelByInd(NumLevel);
}

void ClassLevelController::NEXT_LEVEL_FROM_COMPLETE() {
    // Replaces the next level's number, which levelPassed may have stored here, with the level
    // just finished.
    prefs().setInt(ClassIconLevel::NumCurrentLevel, NumLevel);
    // Until the build has a level selector, "next" goes straight on to the next level.
    auto& sm = engine::scenes();
    if (sm.buildIndexOf(AutoFade::GetCorrectedNameScene("Selector")) < 0 &&
        NumLevel + 1 < sm.sceneCountInBuildSettings()) {
        unloadCurrentLevel();
        AutoFade::LoadLevelByInd(NumLevel + 1);
        return;
    }
    SELECTOR();
}

void ClassLevelController::SELECTOR() {
    unloadCurrentLevel();
    AutoFade::LoadLevel("Selector");
}

void ClassLevelController::MENU() {
    unloadCurrentLevel();
    AutoFade::LoadLevel("Menu");
}

void ClassLevelController::SHOP_COINTS() {
    unloadCurrentLevel();
    // Written before the load so that the value is in place when the shop scene starts.
    prefs().setString(ClassShopScrollKeys::PREFS_NAME_OPEN, ClassShopScrollKeys::COINTS);
    AutoFade::LoadLevel("Shop");
}

void ClassLevelController::SHOP_WARDROBE() {
    unloadCurrentLevel();
    prefs().setString(ClassShopScrollKeys::PREFS_NAME_OPEN, ClassShopScrollKeys::WARDROBE);
    AutoFade::LoadLevel("Shop");
}

void ClassLevelController::onApplicationFocus(bool focused) {
    if (!focused) {
        // Has to run before the flag is set, because showPause does nothing once isPaused is true.
        showPause();
        isPaused = true;
    } else {
        isPaused = false;
    }
}

void ClassLevelController::onApplicationPause(bool paused) {
    if (paused) {
        isPaused = true;
    } else {
        showPause();
        isPaused = false;
    }
}

void ClassLevelController::showPause() {
    // While the app is away, the flag keeps further calls from opening the panel again.
    if (isPaused) return;
    isPaused = true;
    if (ClassLevelMenu::m_Instance) ClassLevelMenu::ShowSliderPause();
}

void ClassLevelController::destroy() {
    if (isDestroyWas) return;
    isMouseDown = false;
    isLiveEggsNo = false;
    // The callbacks carry a pointer to this object, so they must leave the bus before it goes; the
    // flag skips this when start never subscribed.
    if (isListening_) listen(false);
    ResetLevelObjectsStatic();
    Sound::DestroyAllSounds();
    ClassBaseGameObject::destroy();
}
