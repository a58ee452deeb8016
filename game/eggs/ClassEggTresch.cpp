/*
 * Gives the crack overlay and the slime splash their sounds and animation steps. The crack stays
 * silent until playAnimate is called, while the splash sounds as soon as it starts and destroys
 * itself on its animation's event. Both play through the shared egg clips, on audio sources made
 * on first use.
 */
#include "game/eggs/ClassEggTresch.h"

#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/content/SoundCheck.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/eggs/ClassEggAnimation.h"
#include "game/text_sound/Sound.h"

TD_COMPONENT(ClassEggTresch, Component) {
    f.field("tresk", &ClassEggTresch::tresk);
}

TD_COMPONENT(ClassEggSliz, Component) {
    f.field("arrSliz", &ClassEggSliz::arrSliz);
    f.field("tresk", &ClassEggSliz::tresk);
    f.field("forTresk", &ClassEggSliz::forTresk);
    f.field("forSliz1", &ClassEggSliz::forSliz1);
    f.field("forSliz2", &ClassEggSliz::forSliz2);
}

namespace {
constexpr const char* kCrackState = "eggTresch";
constexpr float kCrackVolume = 0.3f;
constexpr float kSliz1Volume = 0.5f, kSliz2Volume = 0.6f, kSlizTreskVolume = 0.3f;

// The reference is filled in for the caller, so a later call finds the same source. playAnimate
// therefore works even before start has run.
engine::AudioSource* sourceOf(engine::Ref<engine::AudioSource>& src, engine::GameObject* o) {
    if (!src) src = o->addComponent<engine::AudioSource>();
    return src.get();
}
void play(engine::AudioSource* src, const engine::ClipRef& clip, float volume) {
    if (!clip.path.empty()) Sound::Play(src, sharedEggClip(clip), volume);
}
} // namespace

ClassEggTresch::ClassEggTresch() : tresk{"Sounds/Eggs/tresk", {}} {}

void ClassEggTresch::start() {
    sourceOf(forTresk, gameObject());
}

void ClassEggTresch::playAnimate() {
    if (auto* a = gameObject()->getComponent<engine::Animator>()) {
        a->setEnabled(true);
        a->play(kCrackState);
    }
    // The crunch does not depend on the animator: it sounds even when the object has none.
    play(sourceOf(forTresk, gameObject()), tresk, kCrackVolume);
}

ClassEggSliz::ClassEggSliz()
    : arrSliz{engine::ClipRef{"Sounds/Eggs/sliz1", {}}, engine::ClipRef{"Sounds/Eggs/sliz2", {}}},
      tresk{"Sounds/Eggs/tresk", {}} {
    // The animation event at the end of the splash.
    onMessage("stopAnimationAndDestroy", [this] { stopAnimationAndDestroy(); });
}

void ClassEggSliz::start() {
    engine::GameObject* o = gameObject();
    // Both entries are used by index. With fewer than two clips the squelch is left out and only
    // the crunch plays.
    if (arrSliz.size() >= 2) {
        play(sourceOf(forSliz1, o), arrSliz[1], kSliz1Volume);
        play(sourceOf(forSliz2, o), arrSliz[0], kSliz2Volume);
    }
    play(sourceOf(forTresk, o), tresk, kSlizTreskVolume);
}

// Takes the whole object, and with it the three audio sources added in start.
void ClassEggSliz::stopAnimationAndDestroy() {
    engine().destroy(gameObject());
}

namespace {
const engine::content::RequiredSounds kShellSounds{[] {
    return std::vector<std::string>{"Sounds/Eggs/tresk", "Sounds/Eggs/sliz1", "Sounds/Eggs/sliz2"};
}};
} // namespace
