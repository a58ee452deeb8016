#pragma once
// Base of nearly every game component: finds its sprite and the visible world when it starts,
// is removed in the frame after `isLive` goes false, moves smoothly to a point, fades out, in
// or to black as routines in game time, hears pause/resume and water, and has one destroy
// step that runs once. Subclasses override the virtual steps below.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class SpriteRenderer;
}

// Critically damped approach of `current` to `target` over `dt` (no speed limit, never
// overshooting); `velocity` is read and updated.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt);

// Shakes the main camera (fading out, not snapping) unless it is already moving: the blasts'
// shake.
void ShakeMainCamera(float duration, float strength, int vibrato, float randomness);

class ClassBaseGameObject : public engine::Component {
public:
    // Virtual steps, in the order subclasses are written against.
    void start() override; // start step
    virtual void testOutScreen();
    virtual void actionIfOutOfScreen();
    virtual void setPauseResumeGame(bool isSetPause);
    virtual void removeIfIsLiveFalse();
    virtual void removeFirstIfOutOfScreen() {}
    virtual void endActionAlphaFrom0To() {}
    virtual void endActionAlpha0() {}
    virtual void endActionBlack() {}
    virtual void startMoveTo(engine::Vec3 target, float timeMove, engine::Vec3 startSpeed);
    void update() override; // frame step
    virtual void moveHasStoped();
    virtual void inWaterEnter();
    virtual void inWaterExit();
    virtual void destroy();

    // Pauses (time scale 0) or resumes (1) the game and tells every active object; nothing
    // happens when the time scale already has that value.
    static void SetPauseResumeGameToAll(bool isPause);

    void startAlphaFrom0To(float endAlpha, float step); // this object only
    void startAlphaTo0(bool isDestory, float step);     // children first, then this object
    void startToBlack(float toEnd, float step);         // children first, then this object

    engine::Ref<engine::SpriteRenderer> render;
    bool isLive = true;
    bool isMove = false;
    bool isRemoveFirstOutOfScreen = true;
    bool isPause = false;
    bool isVisible = true;
    bool isInWaterNow = false;

protected:
    // The engine's destroy hook; runs `destroy`.
    void onDestroy() override;

    // World point of the screen's top-right corner through the main camera.
    engine::Vec3 worldScreenSize;
    // Measures it again (start does it once; a resized screen needs it again).
    void measureWorldScreenSize();
    bool isDestroyWas = false;

private:
    engine::Routine alphaTo0Routine(bool isDestory, float step);
    engine::Routine alphaFrom0Routine(float endAlpha, float step);
    engine::Routine toBlackRoutine(float toEnd, float step);

    engine::Vec3 targetMove;
    float timeMove = 0;
    engine::Vec3 startSpeed;
};
