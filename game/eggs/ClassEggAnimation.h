#pragma once
// The layer of the egg that makes it look alive: between events it rests, breathes, blinks,
// looks about, jumps and yawns at random; a disaster frightens it after a short random delay;
// the egg layers above ask it for pain, sneezes, falling ill and the laugh. Each mood plays a
// state of the egg's animator and its own sound. It also hands each egg its costume number.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "game/core/NotificationCenter.h"
#include "game/world/ClassDestroyObjects.h"

namespace engine {
class Animator;
class AudioSource;
} // namespace engine

// The one loaded copy of an egg sound: a missing file is reported once, not once per egg.
const engine::ClipRef& sharedEggClip(const engine::ClipRef& clip);

class ClassEggAnimation : public ClassDestroyObjects {
public:
    // States of the egg's animator.
    static constexpr std::string_view EggAnimStat = "eggAnimStat";
    static constexpr std::string_view EggAnimMorg = "eggAnimMorg";
    static constexpr std::string_view EggAnimLookLeft = "eggAnimLookLeft";
    static constexpr std::string_view EggAnimLookRight = "eggAnimLookRight";
    static constexpr std::string_view EggAnimJump = "eggAnimJump";
    static constexpr std::string_view EggAnimBol = "eggAnimBol";
    static constexpr std::string_view EggAnimSmeh = "eggAnimSmeh";
    static constexpr std::string_view EggAnimEpidem = "eggAnimEpidem";
    static constexpr std::string_view EggAnimChih = "eggAnimChih";
    static constexpr std::string_view EggAnimChihDouble = "eggAnimChihDouble";
    static constexpr std::string_view EggAnimStrah = "eggAnimStrah";
    static constexpr std::string_view EggAnimDyhanie = "eggAnimDyhanie";
    static constexpr std::string_view EggAnimZevota = "eggAnimZevota2";

    // Every caller asks for moods with this pause against repeated pain.
    static constexpr int kPauseRepeate = 40;

    // The last costume number handed out; 0 at each level start.
    static int NumID_ForWardRobe;
    // Some egg of the level has played a mood or was picked for the first breath.
    static bool IsStartFirstAnim;
    static void ClearStaticVar();

    ClassEggAnimation();

    void start() override;
    void update() override; // frame step
    void destroy() override;

    virtual void playAnim(std::string_view nameAnim, int pauseRepeate = kPauseRepeate);
    void playAnimBol(int pauseRepeate);
    void playSound(const engine::ClipRef& clip, float volume);
    void stopJustAnimation();
    void stopAnim();
    void stopIspugAnimation();
    void disasterStarted(NotificationCenter::Arg sender);
    void startFirstAnim();

    // Tunable.
    engine::Ref<engine::Animator> anim;
    std::vector<engine::ClipRef> arrBol;
    std::vector<engine::ClipRef> arrIspug;
    std::vector<engine::ClipRef> arrDyh;
    engine::ClipRef tresk;
    engine::ClipRef chih;
    engine::ClipRef smeh;
    engine::ClipRef zevota;

    // Run-time.
    engine::Ref<engine::AudioSource> audioSource;
    bool isPlaying = false;
    std::string nameAnimPlaing;
    bool isLockAnimJump = false;
    bool isLockAnimZevota = false;
    bool isLockAnimDyhanie = false;
    bool isLockBaseAnim = false;
    bool isInEpidemArea = false;
    bool isStartDie = false;
    int timeAfterBol = 0;
    int pauseAfterAmin = 0;
    int timerAfterAnim = 0;
    int pauseChavk = 0;
    bool isNeedStrah = false;
    int timeNeedStrah = 0;
    int timeIfStartSrah = 0;
    int numID_ForWardRobe = 0;

private:
    void chooseIdleMood();
    const engine::ClipRef* randomOf(const std::vector<engine::ClipRef>& clips);
    bool isStandingUpright() const;
    bool isListening_ = false;
};
