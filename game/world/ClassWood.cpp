#include "game/world/ClassWood.h"

#include "engine/content/SoundCheck.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "game/core/ClassLevelController.h"

TD_COMPONENT(ClassWood, ClassDestroyObjects) {
    f.field("baseImpactToDestroy", &ClassWood::baseImpactToDestroy);
    f.field("baseImpactToCrack", &ClassWood::baseImpactToCrack);
    f.field("soundBreak", &ClassWood::soundBreak);
}

namespace {
// Darkening: the colour falls to this, by this much every 0.03 s.
constexpr float kBlackEnd = 0.2f;
constexpr float kBlackStep = 0.01f;
constexpr float kBreakVolume = 0.5f;
// No template carries a plain plank: the default clip is the code's own name.
const engine::content::RequiredSounds kWoodSounds{
    [] { return std::vector<std::string>{ClassWood::kSoundBreak}; }};
} // namespace

void ClassWood::start() {
    ClassDestroyObjects::start();
    createOwnPhysicParam(baseImpactToCrack, baseImpactToDestroy);
}

void ClassWood::detectDamage(const engine::Collision& collision, bool isRepeate) {
    // Bees are filtered out before the base class sees the contact, so the force of their hit does
    // not matter.
    if (collision.gameObject && collision.gameObject->compareTag("bee")) return;
    ClassDestroyObjects::detectDamage(collision, isRepeate);
}

void ClassWood::startDestroyFromFire() {
    if (isBlackStart || isDestroyStart) return;
    isBlackStart = true;
    startToBlack(kBlackEnd, kBlackStep);
}

void ClassWood::endActionBlack() {
    // Set before the break, so that the range getters already answer for charred wood.
    isBlack = true;
    if (isAllowDestroyFromFire && !isDestroyStart) createOskoloks();
}

void ClassWood::createOskoloks() {
    // Without a level controller the break is silent, but the fragments are still made.
    if (auto* lc = ClassLevelController::LevelController.get())
        lc->playSound(soundBreak, kBreakVolume);
    ClassDestroyObjects::createOskoloks();
}

engine::Vec2 ClassWood::getImpForOskoloks() {
    return isBlack ? kImpCharred : kImpSound;
}

engine::Vec2 ClassWood::getRotationForOskoloks() {
    return isBlack ? kRotCharred : kRotSound;
}
