/*
 * Adapts the breakable-object base to glass by filtering and scaling what the base receives. A hit
 * is dropped if it comes from a bee, its force is multiplied according to the tag of the striking
 * object, and crack or damage calls add sounds or exceptions before passing on to the base. Crack
 * sounds come from the object's own audio source, while shatter sounds go through the level
 * controller and rotate by a counter shared among all panes.
 */
#include "game/world/ClassGlass.h"

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "game/core/ClassLevelController.h"
#include "game/text_sound/Sound.h"

int ClassGlass::NumSound = 0;

TD_COMPONENT(ClassGlass, ClassDestroyObjects) {
    f.field("baseImpactToDestroy", &ClassGlass::baseImpactToDestroy);
    f.field("baseImpactToCrack", &ClassGlass::baseImpactToCrack);
    f.field("breakShip", &ClassGlass::breakShip);
    f.field("breakStone", &ClassGlass::breakStone);
    f.field("breakEgg", &ClassGlass::breakEgg);
    f.field("breakGround", &ClassGlass::breakGround);
    f.field("ignorForDestroy", &ClassGlass::ignorForDestroy);
    f.field("arrTresk", &ClassGlass::arrTresk);
    f.field("arrBreak", &ClassGlass::arrBreak);
}

namespace {
constexpr int kShatterSounds = 5;
// Out of a roll of 1 to 9: below this the first crack sound, else the second.
constexpr int kFirstCrackBelow = 6;
// Out of a second roll of 1 to 9: above this the third sound joins in.
constexpr int kThirdCrackAbove = 5;
} // namespace

void ClassGlass::start() {
    ClassDestroyObjects::start();
    audioSource = gameObject()->addComponent<engine::AudioSource>();
    // The crack threshold goes first and the destroy threshold second; swapping them would
    // exchange the two limits.
    createOwnPhysicParam(baseImpactToCrack, baseImpactToDestroy);
}

void ClassGlass::detectDamage(const engine::Collision& collision, bool isRepeate) {
    if (collision.gameObject && collision.gameObject->compareTag("bee")) return;
    ClassDestroyObjects::detectDamage(collision, isRepeate);
}

float ClassGlass::getForceCollideObject(const engine::Collision& collision) {
    float force = ClassDestroyObjects::getForceCollideObject(collision);
    const engine::GameObject* o = collision.gameObject;
    if (!o) return force;
    // An object without one of these tags keeps the base force. With the default factors a force
    // of 3 becomes 15 from a stone, 30 from a ship or grad, and stays 3 from an egg.
    if (o->compareTag("ship")) force *= breakShip;
    if (o->compareTag("grad")) force *= breakShip;
    if (o->compareTag("egg")) force *= breakEgg;
    if (o->compareTag("stone")) force *= breakStone;
    if (o->compareTag("ground")) force *= breakGround;
    return force;
}

void ClassGlass::setCrackFromCollision(const engine::Collision* collision, float force) {
    // Tested before the base call below, so the sounds belong to the first crack and are skipped
    // once isCrakStart is set.
    if (!isCrakStart) {
        engine::Random& rnd = engine().random();
        // Rolls 1 to 5 choose entry 0 and higher rolls entry 1; the size check below keeps a
        // shorter sound list from being read past its end.
        const int first = rnd.range(1, 9) < kFirstCrackBelow ? 0 : 1;
        if (first < static_cast<int>(arrTresk.size()))
            Sound::Play(audioSource.get(), arrTresk[first], 1);
        // Laid over the first, not in its place.
        if (rnd.range(1, 9) > kThirdCrackAbove && arrTresk.size() > 2 && audioSource)
            if (engine::resolveClip(arrTresk[2])) audioSource->playOneShot(arrTresk[2], 1);
    }
    ClassDestroyObjects::setCrackFromCollision(collision, force);
}

void ClassGlass::setDamageFromCollision(const engine::Collision* collision, float force) {
    // Damage that arrives without a collision has no striker to compare, so it goes on to the base
    // even when ignorForDestroy is set.
    if (collision && ignorForDestroy && collision->gameObject == ignorForDestroy.get()) return;
    ClassDestroyObjects::setDamageFromCollision(collision, force);
}

void ClassGlass::createOskoloks() {
    // Counts 1, 2, 3, 4, 5 and then 1 again, one step per shattered pane, so panes breaking
    // together take successive sounds. The count advances even if no sound can be played.
    if (++NumSound > kShatterSounds) NumSound = 1;
    auto* lc = ClassLevelController::LevelController.get();
    if (lc && NumSound <= static_cast<int>(arrBreak.size()))
        lc->playSound(arrBreak[NumSound - 1], 1);
    ClassDestroyObjects::createOskoloks();
}
