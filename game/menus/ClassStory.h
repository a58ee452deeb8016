#pragma once
// The comic before level 1: its pictures fly in one after the other while the story music
// plays once; a touch puts everything in place at once, and the "next" button falls in and
// leads to level 1.
#include <utility>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/menus/ClassBasePartStory.h"
#include "game/progress/StoreKeys.h"

namespace engine {
class UIImage;
class UILabel;
} // namespace engine

class ClassStory : public engine::Component {
public:
    static inline bool IsFinish = false; // the player asked to finish the show
    static constexpr float kMusicDelay = 0.5f;
    static constexpr int kFinishSteps = 10;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    engine::ClipRef soundMus;
    int n = 0;

private:
    engine::Routine finish();
};

// From the left, the base's start point.
class ClassPartStory1 : public ClassBasePartStory {};

// From above.
class ClassPartStory2 : public ClassBasePartStory {
public:
    engine::Vec3 getPointOutOfScreen() override;
};

// From the right.
class ClassPartStory3 : public ClassBasePartStory {
public:
    void start() override;
    engine::Vec3 getPointOutOfScreen() override;
};

// Grows from ten times its size in its own place while fading in.
class ClassPartStory4 : public ClassBasePartStory {
public:
    static constexpr float kStartScale = 10;
    static constexpr float kFadeEvery = 0.01f;
    static constexpr float kFadeStep = 0.007f;

    void awake() override;
    void start() override;
    engine::Vec3 getPointOutOfScreen() override { return homePos; }
    void startTween() override;
    void createFinish() override;

    engine::Ref<engine::UIImage> cr;

private:
    engine::Routine fade();
    void setAlpha(float a);
    engine::RoutineHandle fade_;
    // The texts on the picture fade with it, each from its own alpha.
    std::vector<std::pair<engine::Ref<engine::UILabel>, float>> labels_;
};

// The "next" button's picture: falls in from above and bounces, then nudges itself.
class ClassPartStoryButton : public ClassBasePartStory, public ClassIconLevelKeys {
public:
    static constexpr float kReturningPause = 1;
    static constexpr float kNudgeDelay = 4;
    static constexpr float kNudgeTime = 1.5f;
    static constexpr float kNudge = 100; // one world unit, in canvas units

    void start() override;
    engine::Vec3 getPointOutOfScreen() override;
    void createFinish() override { startTween(); }
    void stopedInHome() override;
};

// The "next" button: level 1, remembering that the story was seen.
class ClassButStoryNext : public engine::Component, public ClassIconLevelKeys {
public:
    static inline bool IsBtnPress = false;

    void awake() override;
    void start() override;
    void startLevel_1();
};
