#pragma once
// The ball of ball lightning: it grows in at the top of the screen and, while the pointer is
// held (after a release), is pulled towards it. It leaves a dotted trail, throws sparks where
// it grazes ground or a rock outline, and explodes on touching anything else or water.
// `ClassTraceFireBall` is one dot of the trail.
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/EventNames.h"
#include "game/core/NotificationCenter.h"
#include "game/world/ClassDestroyObjects.h"

namespace engine {
class AudioSource;
}
class ClassBoom;

class ClassFireBall : public ClassDestroyObjects,
                      public ClassFireBallEvents,
                      public ClassBaseIconDisasterEvents,
                      public ClassBaseButtonEvents {
public:
    void start() override;
    void fixedUpdate() override;
    void testOutScreen() override {} // never removed for leaving the screen
    void inWaterEnter() override;
    void effectFromVeter() override {} // wind does not move the ball
    void detectDamage(const engine::Collision& collision,
                      bool isRepeateFromOtherObject = false) override;
    void startDestroyFromBlow() override;
    void startBlowAndDesroy(float kForce = 1) override;
    void destroy() override;

    void moveBall();
    void drawTrassa();
    void correctLastPos();
    void cancelFireBall();
    void someDisasterSelected(NotificationCenter::Arg sender);
    void someDisasterUnselected(NotificationCenter::Arg sender);
    void someButtonPress(NotificationCenter::Arg sender);

    // Tunable.
    float forceMove = 0.25f;
    float kForce = 1;
    engine::TemplateRef prefabTrass;
    engine::TemplateRef iskra;
    engine::ClipRef soundApie, soundAction, soundIskry, soundBoom;

    // Run-time.
    bool isReadyToFly = true;
    bool isReadyToTrace = false;
    bool isMouseUpWas = false;
    int pauseBeforGo = 0;
    bool isFirstStartGo = false;
    bool isOtherDisasterSelect = false;
    engine::Vec3 lastPos;
    int pauseTrace = 2;
    bool isIskry = false;
    engine::Vec3 contactWithGround;
    engine::Ref<ClassBoom> objBoom;
    int timeLive = 0;
    int timeInGo = 0;
    bool isShowHint = false;
    bool isStartCancel = false;
    bool isBoomStart = false;
    engine::Ref<engine::AudioSource> audioSours;
    engine::Ref<engine::AudioSource> audioSoursApie;

    static inline int ID = 0;
    int idd = 0;

    // Held steps before a pull; growing in; the trail's dot spacing (points per unit).
    static constexpr int kPauseBeforGo = 4;
    static constexpr int kHintStep = 30; // pulled steps before the steering hint shows
    static constexpr float kStartScale = 0.05f, kGrowStep = 0.04f, kGrowTo = 1.3f,
                           kShrinkStep = 0.02f, kCancelStep = 0.03f;
    static constexpr int kGrowWait = 6;
    static constexpr float kTraceStep = 20;
    static constexpr int kBoomParts = 50;
    static constexpr float kCrack = 99999, kImpact = 0.01f;
    static constexpr float kVolumeApie = 0.4f, kVolumeIskry = 0.3f, kVolumeHum = 0.5f,
                           kVolumePull = 1.2f, kVolumeBoom = 0.55f;
    static constexpr float kSparkScaleMin = 0.9f, kSparkScaleMax = 1.6f;
    static constexpr float kJitter = 0.02f;

private:
    engine::Routine moveFirst();
    engine::Routine cancel();
    void removeListeners();
};

class ClassTraceFireBall : public engine::Component {
public:
    ClassTraceFireBall();
    // Joins the list when made, so a dot made in the step of the explosion goes with it.
    void awake() override;
    void onDestroy() override;
    void stopAnim();

    static void DestroyAll();
    static inline std::vector<engine::Ref<ClassTraceFireBall>> arrTraceFireBall;
};
