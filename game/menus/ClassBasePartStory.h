#pragma once
// A canvas picture that flies in from outside the screen after its own pause and stops where
// the scene placed it. The menu's name plate drops from above, its button panel rises from
// below; the story's pictures come from the left.
#include <vector>

#include "engine/anim/Ease.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/core/ClassBaseGameObject.h"

namespace engine {
class AudioSource;
}

class ClassBasePartStory : public ClassBaseGameObject {
public:
    static std::vector<ClassBasePartStory*> Arr;
    // Puts every fly-in element at its end position at once.
    static void CreateFinish();

    static constexpr float kOutside = 1.2f; // element sizes beyond the screen's edge

    ClassBasePartStory();
    void awake() override; // when created
    void start() override;
    void update() override;
    void removeFirstIfOutOfScreen() override {}
    void destroy() override;

    virtual engine::Vec3 getPointOutOfScreen();
    virtual void waitABit();
    virtual void startTween();
    virtual void createFinish();
    virtual void stopedInHome() {}

    engine::Vec3 homePos;
    engine::Vec3 startScale;
    bool isWaitABitWas = false;
    float pauseStart = 0;
    float timeGo = 1.4f;
    engine::Ease easeType = engine::Ease::OutExpo;
    bool isTweenStart = false;

protected:
    // The element's size and the canvas' half size, in canvas units.
    engine::Vec2 size() const;
    engine::Vec2 halfScreen() const;
    // Where the element starts when it drops in from above the screen.
    engine::Vec3 pointAboveScreen() const;

private:
    void waitStart();
};

class ClassNameMenu : public ClassBasePartStory {
public:
    static engine::Ref<ClassNameMenu> NameMenu;
    static void PlayMusic();
    static constexpr float kSoundDelay = 1.2f;
    static constexpr float kVolume = 0.5f;

    void awake() override;
    void start() override;
    engine::Vec3 getPointOutOfScreen() override;
    void destroy() override;

    engine::ClipRef soundMeteorStart, soundMeteorBoom, soundMus;
    engine::Ref<engine::AudioSource> audioSours;

private:
    void startSound();
};

class ClassMovePanelButtonMenu : public ClassBasePartStory {
public:
    void start() override;
    engine::Vec3 getPointOutOfScreen() override;
};
