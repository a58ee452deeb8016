#pragma once
// The hub of a level scene: reads the level number, sizes the camera, turns the pointer into
// bus events, decides the win and the automatic restart, writes the result, and carries the
// exits of the level and a pool of sound sources for short effects.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/ClassBaseGameObject.h"
#include "game/core/EventNames.h"
#include "game/core/NotificationCenter.h"

namespace engine {
class AudioSource;
}

class ClassLevelController : public ClassBaseGameObject, public ClassLevelControllerEvents {
public:
    static constexpr std::string_view IS_WAS_FIRST_RESET = "IS_WAS_FIRST_RESET";
    // Physics steps after the start before the level's bodies may be put to sleep.
    static constexpr int kStepsBeforeSleep = 30;
    // Physics steps after a restart before the first restart hint shows, and its font size.
    static constexpr int kStepsBeforeRestartHint = 24;
    static constexpr int kRestartHintFontSize = 32;
    // Seconds from the win to the complete panel.
    static constexpr float kDelayCompletePanel = 2.5f;

    // The controller of the current level; null between levels.
    static engine::Ref<ClassLevelController> LevelController;
    static int NumLevel;
    // Restarts since the main menu or the selector last started (they set it to 0).
    static int CountReset;
    static bool isMouseDown;
    // Physics steps of rest counted by the lose wait.
    static int TimeWaitLose;
    // Told once per level play when the controller decides it: won (true) or lost (false).
    // Tools stop a run here.
    static inline std::function<void(bool isWon)> LevelEndListener;

    void awake() override;
    void start() override;  // level start
    void update() override; // pointer events
    void destroy() override;
    void onApplicationFocus(bool focused) override;
    void onApplicationPause(bool paused) override;

    // Bus handlers.
    void eggDiead(NotificationCenter::Arg);
    void disasterActionFinished(NotificationCenter::Arg);
    void disastersCountOver(NotificationCenter::Arg);
    void wakeUpObjects(NotificationCenter::Arg);

    void levelWinFromGame();
    void waitLevelWin();
    void levelPassed(int isNoSkip);
    void levelWinFromSkip();
    void ShowSliderCompleteLevel();
    void resetTimeWaitLose();
    // The same on the level playing now; nothing outside a level.
    static void ResetLoseWait();
    void playSound(const engine::ClipRef& clip, float volume);
    void showPause();

    static void PlayMusic();
    // The level music: the clip's name under "Sounds/Level/Фон/" and its volume.
    struct MusicChoice {
        const char* name;
        float volume;
    };
    static MusicChoice MusicForLevel(int numLevel);
    static void ResetLevelObjectsStatic();
    static void unloadCurrentLevel();

    // Exits.
    void RESET();
    void NEXT_LEVEL_FROM_PAUSE();
    void NEXT_LEVEL_FROM_COMPLETE();
    void SELECTOR();
    void MENU();
    static void SHOP_COINTS();
    static void SHOP_WARDROBE();

    // Tunable.
    float k_MaxMinX = 1.2f;
    float k_MaxMinY = 1.2f;
    bool isAllToAleep = false;
    float k_DopStandartSize = 1;
    float k_DopiPadSize = 1;
    float k_timeLiveOskolok = 1;
    float k_FadeOutOskolok = 1;
    bool isOskolokConnected = true;
    engine::ClipRef soundFail;
    float addToTimeWaitLevelWin = 0.1f;

    // Bounds beyond which objects count as out of the screen.
    float outScreenX = 0;
    float outScreenY = 0;
    engine::Ref<engine::GameObject> controllerIconDisasters;
    bool isLevelPassed = false;
    bool isLiveEggsNo = false;
    bool isWaitLevelWin = false;
    bool eggWasSmeh = false;
    bool isPaused = false; // the app is away (no focus or in the background)
    engine::ClipRef musGame;
    std::vector<engine::Ref<engine::AudioSource>> arrAudio;
    int indAudio = 0;
    engine::RoutineHandle corWaitLevelLose;

    // Camera half-heights for screens wider than 3:2 and for 3:2 or narrower.
    float cameraStandartSize = 3.726503f;
    float cameraiPadSize = 4.2f;

private:
    bool isLoseWaitStarted_ = false;
    uint64_t startStep_ = 0;
    bool isListening_ = false;
    float sceneCameraSize_ = 0; // the camera's half-height as the scene set it

    // The screen's bounds and the camera's size for the screen's shape; again on a resize.
    void layoutForScreen();

    engine::Routine startSleepRoutine();
    engine::Routine restartHintRoutine();
    engine::Routine waitLevelLose();
    void stopLoseWait();
    static bool AllEggsDead();
    void pointerEvent(bool isDown);
    void listen(bool on);
    // The one line a run prints at the level's end.
    void reportLevelEnd(bool isWon);
};
