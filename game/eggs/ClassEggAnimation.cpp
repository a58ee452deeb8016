/*
 * Drives an egg's moods through its animator. Every frame update counts the timers, then plays a
 * waiting fear or, once the rest is over, draws an idle mood. playAnim starts a mood with its
 * sound, and the clip's event returns through stopAnim, which first plays the still state and then
 * begins a new rest. isPlaying and nameAnimPlaing carry that cycle. The costume counter and the
 * first-breath flag are shared by all eggs, so the order in which eggs start matters.
 */
#include "game/eggs/ClassEggAnimation.h"

#include <cmath>
#include <map>
#include <numbers>

#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/content/SoundCheck.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/store/Prefs.h"
#include "game/disasters/ClassBaseIconDisaster.h"
#include "game/disasters/ClassIconController.h"
#include "game/progress/StoreKeys.h"
#include "game/text_sound/Sound.h"

TD_COMPONENT(ClassEggAnimation, ClassDestroyObjects) {
    f.field("anim", &ClassEggAnimation::anim);
    f.field("arrBol", &ClassEggAnimation::arrBol);
    f.field("arrIspug", &ClassEggAnimation::arrIspug);
    f.field("arrDyh", &ClassEggAnimation::arrDyh);
    f.field("tresk", &ClassEggAnimation::tresk);
    f.field("chih", &ClassEggAnimation::chih);
    f.field("smeh", &ClassEggAnimation::smeh);
    f.field("zevota", &ClassEggAnimation::zevota);
}

int ClassEggAnimation::NumID_ForWardRobe = 0;
bool ClassEggAnimation::IsStartFirstAnim = false;

namespace {
// Idle rhythm, in frames.
constexpr int kRestMin = 100, kRestMax = 299;
constexpr int kFearDelayMin = 10, kFearDelayMax = 99;
constexpr int kFearGiveUp = 151;      // a fear not shown by then is dropped
constexpr int kYawnPause = 361;       // frames between two yawns at least
constexpr float kFirstBreath = 2;     // seconds after the start
constexpr float kFearRestart = 0.05f; // of the fear clip, while a disaster goes on
constexpr int kCostumes = 5;
// About 2.3 degrees of tilt: the z of the rotation quaternion.
constexpr float kUprightQuatZ = 0.02f;

const std::string kSounds = "Sounds/Eggs/";
engine::ClipRef clipAt(const char* name) {
    return engine::ClipRef{kSounds + name, {}};
}
// The moods' default voices: the content check wants a file for each.
const engine::content::RequiredSounds kEggVoices{[] {
    // These repeat the constructor's default clips, so a default changed there has to change here
    // too.
    std::vector<std::string> names;
    for (const char* n : {"bol1", "bol2", "bol3", "bol4", "ispug1", "ispug2", "dyh1", "dyh2",
                          "tresk", "chih", "smeh", "zevota"})
        names.push_back(kSounds + n);
    return names;
}};
} // namespace

// The first clip seen with a path is kept and resolved once; a failed load is therefore not tried
// again. The returned reference stays valid, since std::map does not move its entries when others
// are added.
const engine::ClipRef& sharedEggClip(const engine::ClipRef& clip) {
    static std::map<std::string, engine::ClipRef> clips;
    auto [it, added] = clips.try_emplace(clip.path, clip);
    if (added) engine::resolveClip(it->second);
    return it->second;
}

ClassEggAnimation::ClassEggAnimation()
    : arrBol{clipAt("bol1"), clipAt("bol2"), clipAt("bol3"), clipAt("bol4")},
      arrIspug{clipAt("ispug1"), clipAt("ispug2")}, arrDyh{clipAt("dyh1"), clipAt("dyh2")},
      tresk(clipAt("tresk")), chih(clipAt("chih")), smeh(clipAt("smeh")), zevota(clipAt("zevota")) {
    // Animation events of the egg's clips, and the first breath's delayed call.
    onMessage("stopAnim", [this] { stopAnim(); });
    onMessage("stopIspugAnimation", [this] { stopIspugAnimation(); });
    // start passes this same name to invoke, so the two must match.
    onMessage("startFirstAnim", [this] { startFirstAnim(); });
}

// Restarts only the costume numbers; the first-breath flag is lowered in destroy.
void ClassEggAnimation::ClearStaticVar() {
    NumID_ForWardRobe = 0;
}

void ClassEggAnimation::start() {
    ClassDestroyObjects::start();
    audioSource = gameObject()->addComponent<engine::AudioSource>();
    if (!anim) anim = gameObject()->getComponent<engine::Animator>();
    auto& bus = NotificationCenter::getI();
    bus.addCallback(ClassBaseIconDisaster::DISASTER_START,
                    {this, &ClassEggAnimation::disasterStarted});
    bus.addCallback(ClassFireBallEvents::BALL_CREATED, {this, &ClassEggAnimation::disasterStarted});
    // Tells destroy that there are callbacks to remove; an egg destroyed before its start has
    // none.
    isListening_ = true;

    // Numbers run from 1 to 5 and round again: the sixth egg gets 1.
    if (++NumID_ForWardRobe > kCostumes) NumID_ForWardRobe = 1;
    numID_ForWardRobe = NumID_ForWardRobe;

    const std::string costume = engine::prefs().getString(
        ClassIconSliderWardrobeKeys::NAME_WARDROBE, ClassIconSliderWardrobeKeys::DEFAULT);
    if (costume == ClassIconSliderWardrobeKeys::NINJAS) {
        // A ninja keeps still: no jumping, yawning or breathing of its own.
        isLockAnimJump = true;
        isLockAnimZevota = true;
        isLockAnimDyhanie = true;
    }
    auto& rnd = engine().random();
    timerAfterAnim = rnd.range(kRestMin, kRestMax);
    // A draw of 6 to 9 gives this egg the early breath. The flag goes up at once, not when the
    // breath plays, so eggs starting in the meantime do not schedule another.
    if (!IsStartFirstAnim && rnd.range(1, 9) > 5) {
        IsStartFirstAnim = true;
        invoke("startFirstAnim", kFirstBreath);
    }
}

void ClassEggAnimation::startFirstAnim() {
    // The egg may have begun another mood during the delay, and the breath must not cut it short.
    if (!isPlaying) playAnim(EggAnimDyhanie);
}

void ClassEggAnimation::update() {
    ClassBaseGameObject::update();
    // In these states all the counters below stand still too, so rests, yawn pauses and a waiting
    // fear resume where they were.
    if (isLockBaseAnim || isInEpidemArea || isDestroyStart || isStartDie) return;
    ++pauseChavk;
    ++timeAfterBol;
    bool fearWaiting = false;
    // Checked before isPlaying, so fear breaks into a mood already running. With a delay of 40 it
    // plays on the 41st counted frame.
    if (isNeedStrah) {
        const int t = ++timeNeedStrah;
        if (t >= kFearGiveUp) {
            isNeedStrah = false;
        } else if (t > timeIfStartSrah) {
            playAnim(EggAnimStrah);
            isNeedStrah = false;
        } else {
            fearWaiting = true;
        }
    }
    if (isPlaying) return;
    ++pauseAfterAmin;
    // The rest goes on counting while a fear waits, but no idle mood may start ahead of it.
    if (pauseAfterAmin <= timerAfterAnim || fearWaiting) return;
    chooseIdleMood();
}

// One draw decides, tested from the top down, so the width of a band is its weight: 401 to 700
// comes up about three times in ten. A mood that is locked or not yet due gives way to a quieter
// one within its band.
void ClassEggAnimation::chooseIdleMood() {
    auto& rnd = engine().random();
    const int r = rnd.range(1, 999);
    if (r >= 951) {
        // pauseChavk also counts during other moods, so the pause is measured from the last yawn
        // chosen here.
        if (!isLockAnimZevota && pauseChavk >= kYawnPause) {
            pauseChavk = 0;
            playAnim(EggAnimZevota);
            playSound(zevota, 0.5f);
        } else {
            playAnim(EggAnimLookLeft);
        }
    } else if (r >= 901) {
        playAnim(EggAnimLookLeft);
    } else if (r >= 801) {
        playAnim(!isLockAnimJump && isStandingUpright() ? EggAnimJump : EggAnimLookRight);
    } else if (r >= 701) {
        playAnim(EggAnimLookRight);
    } else if (r >= 401) {
        playAnim(isLockAnimDyhanie ? EggAnimMorg : EggAnimDyhanie);
    } else if (r >= 201) {
        playAnim(EggAnimMorg);
    } else {
        // This branch breathes even for a ninja.
        playAnim(rnd.range(1, 9) < 6 ? EggAnimDyhanie : EggAnimStat);
    }
}

// Half the angle goes into the sine, as in a quaternion: 2 degrees gives about 0.017 and passes, 3
// degrees gives about 0.026 and fails. A full turn counts as upright again.
bool ClassEggAnimation::isStandingUpright() const {
    const float rad = gameObject()->rotation() * std::numbers::pi_v<float> / 180.0f;
    return std::abs(std::sin(rad / 2)) < kUprightQuatZ;
}

void ClassEggAnimation::playAnim(std::string_view nameAnim, int pauseRepeate) {
    // Only pain can be refused, and before anything has changed. The counter restarts with every
    // mood, not just pain: with a pause of 40, pain asked for 39 counted frames after a breath
    // began is dropped, and one frame later it plays.
    if (nameAnim == EggAnimBol && timeAfterBol < pauseRepeate) return;
    timeAfterBol = 0;
    nameAnimPlaing = std::string(nameAnim);
    if (engine::Animator* a = anim.get()) {
        // stopJustAnimation leaves the speed at 0, so the new state would stand frozen without
        // this.
        a->speed = 1;
        a->setEnabled(true);
        a->play(nameAnimPlaing);
    }
    isPlaying = true;
    IsStartFirstAnim = true;

    if (nameAnim == EggAnimBol) {
        if (auto* c = randomOf(arrBol)) playSound(*c, 0.5f);
    } else if (nameAnim == EggAnimChih || nameAnim == EggAnimChihDouble) {
        playSound(chih, 1);
    } else if (nameAnim == EggAnimStrah) {
        if (auto* c = randomOf(arrIspug)) playSound(*c, 0.2f);
    } else if (nameAnim == EggAnimDyhanie) {
        if (auto* c = randomOf(arrDyh)) playSound(*c, 0.2f);
    } else if (nameAnim == EggAnimSmeh) {
        playSound(smeh, 0.2f);
    } else if (nameAnim == EggAnimZevota) {
        playSound(zevota, 0.2f);
    }
}

// The pointer leads into the given list and holds only while that list is unchanged. An empty list
// gives null, and the mood then plays silently.
const engine::ClipRef* ClassEggAnimation::randomOf(const std::vector<engine::ClipRef>& clips) {
    if (clips.empty()) return nullptr;
    const int i = engine().random().range(0, static_cast<int>(clips.size()) - 1);
    return &clips[static_cast<size_t>(i)];
}

void ClassEggAnimation::playAnimBol(int pauseRepeate) {
    playAnim(EggAnimBol, pauseRepeate);
}

void ClassEggAnimation::playSound(const engine::ClipRef& clip, float volume) {
    if (clip.path.empty()) return;
    Sound::Play(audioSource.get(), sharedEggClip(clip), volume, false, false, true);
}

// Freezes the picture where it is and starts a rest of new random length; update leaves the egg
// alone until that has passed.
void ClassEggAnimation::stopJustAnimation() {
    nameAnimPlaing.clear();
    if (engine::Animator* a = anim.get()) a->speed = 0;
    isPlaying = false;
    pauseAfterAmin = 0;
    timerAfterAnim = engine().random().range(kRestMin, kRestMax);
}

// A mood ends in two steps: its event leads to the still state, and the event of that state leads
// to the rest.
void ClassEggAnimation::stopAnim() {
    if (nameAnimPlaing == EggAnimStat)
        stopJustAnimation();
    else
        playAnim(EggAnimStat);
}

void ClassEggAnimation::stopIspugAnimation() {
    ClassIconController* icons = ClassIconController::IconController.get();
    if (!icons || !icons->getIsExistsWorkedDisaster()) return;
    // Goes straight to the animator instead of playAnim, so the fright repeats without a new cry
    // and without restarting the pain pause.
    if (engine::Animator* a = anim.get()) a->play(std::string(EggAnimStrah), kFearRestart);
}

void ClassEggAnimation::disasterStarted(NotificationCenter::Arg) {
    // An egg already showing fear is not frightened again. One still waiting starts a new delay.
    if (isLockBaseAnim || nameAnimPlaing == EggAnimStrah) return;
    isNeedStrah = true;
    timeNeedStrah = 0;
    timeIfStartSrah = engine().random().range(kFearDelayMin, kFearDelayMax);
}

void ClassEggAnimation::destroy() {
    if (isDestroyWas) return;
    // Lets an egg that starts later be picked for the first breath again.
    IsStartFirstAnim = false;
    if (isListening_) {
        auto& bus = NotificationCenter::getI();
        bus.removeCallback(ClassBaseIconDisaster::DISASTER_START,
                           {this, &ClassEggAnimation::disasterStarted});
        bus.removeCallback(ClassFireBallEvents::BALL_CREATED,
                           {this, &ClassEggAnimation::disasterStarted});
        isListening_ = false;
    }
    ClassDestroyObjects::destroy();
}
