#pragma once
// The level's ambience: a looping jungle sound on the jungle levels and, on the first levels,
// an animal call now and then.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class AudioSource;
}

class ClassFonLevel : public engine::Component {
public:
    static engine::Ref<ClassFonLevel> FonLevel;

    static constexpr const char* kJungle = "Sounds/Level/Фон/fonDjungl";
    static constexpr const char* kAnimal = "Sounds/Level/Фон/animal1";
    static constexpr float kJungleVolume = 0.2f;
    static constexpr float kAnimalVolume = 0.3f;
    static constexpr int kStepsBeforeJungle = 4;
    static constexpr int kLastLevelWithAnimals = 28;
    static constexpr float kX = 10;

    // The jungle plays on levels 1-28 and 119-136.
    static bool IsJungleLevel(int numLevel);

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    std::vector<engine::ClipRef> arrSoundAnimal; // tunable; none: the default call
    engine::Ref<engine::AudioSource> sourceJungle, sourceAnimal;
    int pauseBeforSounds = 0;
    int timerBeforSounds = 0;

private:
    engine::Routine playJungle();
    engine::ClipRef jungle_;
};
