#pragma once
// A level icon of the selector: reads the level's saved progress when it starts and shows it
// closed, open, passed, passed by skipping and current; opens a newly earned level in front
// of the player; a tap on an open icon starts its level.
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/ClassBaseGameObject.h"
#include "game/progress/StoreKeys.h"

namespace engine {
class AudioSource;
class SpriteRenderer;
class TextRenderer;
class CircleCollider2D;
} // namespace engine

class ClassIconLevel : public ClassBaseGameObject, public ClassIconLevelKeys {
public:
    static std::vector<ClassIconLevel*> ArrIcons;
    static std::vector<ClassIconLevel*> ArrIL;

    static constexpr float kFanfarVolume = 2.0f;
    static constexpr float kOpenDelay = 1.2f; // game seconds from the fanfare to the salute
    static constexpr int kOpenSteps = 19;     // physics steps from the salute to the opening
    static constexpr float kPressedGrey = 0.8f;

    void awake() override;
    void start() override;
    void removeFirstIfOutOfScreen() override {}
    void destroy() override;
    void onMouseDown() override;
    void onMouseUpAsButton() override;

    void open();
    void close();
    void setPassed();
    void setCurrent();
    void setUncurrent();
    void clickSelect();

    static void CancelCurrent();
    static float GetCurrentPositionY();
    // The level's own scene exists in the build list (at its number, named "level_NNN").
    static bool HasLevelScene(int numLevel);
    static constexpr const char* kComingSoonScene = "ComingSoon";

    int numLevel = 0;
    bool isOpen = false;
    bool isOpenTemp = false;
    int isPassed = 0;
    bool isCurrent = false;
    bool isMouseDown = false;
    engine::Ref<engine::GameObject> picClose, picOpen, picPassed, picCurrent, picSvet;
    engine::Ref<engine::SpriteRenderer> imageOpen, imagePassed;
    engine::Ref<engine::TextRenderer> textLevelOpen, textLevelPassed;
    engine::ClipRef soundFanFar, soundMagic1, soundMagic2;
    engine::TemplateRef openLevelSalute;
    engine::Ref<engine::AudioSource> audioSours, audioSours2, audioSours3;
    engine::Ref<engine::CircleCollider2D> collider;

private:
    engine::Routine startOpen();
    engine::Routine pressed();
    void showTexts(bool on);
    void tint(float grey);
    void leave();
};

// The burst of stars where a level opens; gone when the stars are.
class ClassSalute : public engine::Component {
public:
    static constexpr int kStars = 40;
    static constexpr float kLife = 1.5f;
    void awake() override;
    void start() override;
};
