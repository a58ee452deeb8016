/*
 * Plays the level's ambience through two audio sources made in start, one for the looping jungle
 * and one for single animal calls. awake fills in the default clips first, so the later steps can
 * count on them. The jungle is started once by a routine, while update counts frames between
 * calls.
 */
#include "game/core/ClassFonLevel.h"

#include "engine/audio/Audio.h"
#include "engine/content/SoundCheck.h"
#include "engine/core/Engine.h"
#include "game/core/ClassLevelController.h"
#include "game/menus/UiSounds.h"
#include "game/text_sound/Sound.h"

TD_COMPONENT(ClassFonLevel, Component) {
    f.field("arrSoundAnimal", &ClassFonLevel::arrSoundAnimal);
}

engine::Ref<ClassFonLevel> ClassFonLevel::FonLevel;

namespace {
constexpr int kFirstPauseMin = 200, kFirstPauseMax = 299;
constexpr int kPauseMin = 2000, kPauseMax = 3499;
} // namespace

bool ClassFonLevel::IsJungleLevel(int n) {
    return n <= 28 || (n >= 119 && n <= 136);
}

void ClassFonLevel::awake() {
    if (arrSoundAnimal.empty()) arrSoundAnimal.push_back(engine::ClipRef{kAnimal, {}});
    jungle_ = engine::ClipRef{kJungle, {}};
}

void ClassFonLevel::start() {
    FonLevel = this;
    sourceJungle = gameObject()->addComponent<engine::AudioSource>();
    sourceAnimal = gameObject()->addComponent<engine::AudioSource>();
    pauseBeforSounds = engine().random().range(kFirstPauseMin, kFirstPauseMax);
    timerBeforSounds = 0;
    engine::Vec3 p = gameObject()->position();
    gameObject()->setPosition({kX, p.y, p.z});
    startRoutine(playJungle());
}

engine::Routine ClassFonLevel::playJungle() {
    for (int i = 0; i < kStepsBeforeJungle; ++i)
        co_await engine::wait::fixedStep();
    // The level controller writes NumLevel in its own start, so it is read after the wait and not
    // when the routine begins.
    if (!IsJungleLevel(ClassLevelController::NumLevel)) co_return;
    if (!engine::resolveClip(jungle_)) {
        ui_sounds::play(sourceJungle.get(), jungle_, kJungleVolume); // logs the missing file once
        co_return;
    }
    Sound::Play(sourceJungle.get(), jungle_, kJungleVolume, true);
}

void ClassFonLevel::update() {
    if (ClassLevelController::NumLevel > kLastLevelWithAnimals) return;
    // Counts frames, not seconds: with a pause of 200 the call comes on the 201st update, then the
    // longer range applies.
    if (++timerBeforSounds <= pauseBeforSounds) return;
    timerBeforSounds = 0;
    pauseBeforSounds = engine().random().range(kPauseMin, kPauseMax);
    // The list has a first entry because awake adds the default call to an empty one.
    const engine::ClipRef& clip = arrSoundAnimal.front();
    if (!engine::resolveClip(clip)) {
        ui_sounds::play(sourceAnimal.get(), clip, kAnimalVolume);
        return;
    }
    Sound::Play(sourceAnimal.get(), clip, kAnimalVolume, false, true);
}

void ClassFonLevel::onDestroy() {
    // Leaves the reference alone if another instance has already registered itself.
    if (FonLevel.get() == this) FonLevel.reset();
}

namespace {
const engine::content::RequiredSounds kAnimalCall{
    [] { return std::vector<std::string>{ClassFonLevel::kAnimal}; }};
} // namespace
