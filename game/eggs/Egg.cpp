#include "game/eggs/Egg.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/content/Instantiate.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/store/Prefs.h"
#include "game/checks/LevelRoles.h"
#include "game/core/ClassLevelController.h"
#include "game/disasters/ClassBee.h"
#include "game/disasters/ClassIconController.h"
#include "game/disasters/ClassWaterDisaster.h"
#include "game/eggs/ClassEggTresch.h"
#include "game/eggs/ClassPartEgg.h"

using engine::Collision;
using engine::GameObject;
using engine::SpriteRenderer;
using engine::Vec3;

TD_COMPONENT(Egg, EggEpidem) {
    f.field("baseImpactToDestroy", &Egg::baseImpactToDestroy);
    f.field("baseImpactToCrack", &Egg::baseImpactToCrack);
    f.field("kBreakStone", &Egg::kBreakStone);
    f.field("kBreakRock", &Egg::kBreakRock);
    f.field("kBreakEgg", &Egg::kBreakEgg);
    f.field("kBreakWood", &Egg::kBreakWood);
    f.field("kBreakGlass", &Egg::kBreakGlass);
    f.field("kCrackGround", &Egg::kCrackGround);
    f.field("liveInWater", &Egg::liveInWater);
    f.field("countBeeTouch", &Egg::countBeeTouch);
    f.field("isConsiderIfNotBeeAim", &Egg::isConsiderIfNotBeeAim);
    f.field("isOnlyStandartReactOnVeter", &Egg::isOnlyStandartReactOnVeter);
    f.field("eggSliz", &Egg::eggSliz);
    f.field("eggTresch", &Egg::eggTresch);
    f.field("ignorForDestroy", &Egg::ignorForDestroy);
    f.field("ignorForCrack", &Egg::ignorForCrack);
}

TD_COMPONENT(ClassEggStub, EggEpidem) {}

namespace {
[[maybe_unused]] const bool isEgg =
    levelcheck::addRole(levelcheck::Role::Egg, [](const engine::GameObject& o) {
        return o.getComponent<Egg>() != nullptr;
    });
} // namespace

std::vector<Egg*> Egg::ArrEggsObjClass;
int Egg::CountBrokenForAchi = 0;

namespace {
// Level data written for the old default keeps the new one.
constexpr float kOldLiveInWater = 200, kNewLiveInWater = 170;
constexpr float kSlizScale = 1.2f;
constexpr float kSlizDrop = 1.5f; // the splash sits this fraction of its half-height lower
constexpr float kTreskVolume = 0.1f;
constexpr int kBeePause = 2;       // physics steps between two counted stings
constexpr int kPainEverySting = 3; // stings
constexpr int kPainEveryFireTick = 10;
// Wind spin, degrees per second.
constexpr float kSpinSlow = 120, kSpinFast = 230, kSpinKick = 130, kSpinKickBoost = 1.25f;
// The fade of the body parts to the skeleton.
constexpr float kFadeStep = 0.05f, kFadeWait = 0.05f, kFadeEnd = -0.02f;
constexpr float kSkeletonDensity = 1.8f;

// A renderer on the object itself wins over one on a child. Null in gives null out, so callers can
// pass an unset reference and test the result alone.
SpriteRenderer* pictureOf(GameObject* o) {
    if (!o) return nullptr;
    if (auto* r = o->getComponent<SpriteRenderer>()) return r;
    return o->getComponentInChildren<SpriteRenderer>(true);
}

// A null collision matches no tag, which is what lets stings and hail ask for a crack without
// passing a contact.
bool tagged(const Collision* c, std::string_view tag) {
    return c && c->gameObject && c->gameObject->compareTag(tag);
}
// An unset reference matches nothing, so an egg with no ignorForDestroy or ignorForCrack filters
// no contact.
bool isObject(const Collision* c, const engine::Ref<GameObject>& o) {
    return c && o && c->gameObject == o.get();
}
} // namespace

Egg::Egg() {
    // Sent by name to every egg when a flood is over.
    onMessage("stopActionWater", [this] { stopActionWater(); });
}

void Egg::start() {
    EggEpidem::start();
    if (liveInWater == kOldLiveInWater) liveInWater = kNewLiveInWater;
    createOwnPhysicParam(baseImpactToCrack, baseImpactToDestroy);
    // The skeleton stays hidden under the body until showSkelet turns its picture on.
    if (auto* r = pictureOf(tSkelet.get())) r->setEnabled(false);
    ArrEggsObjClass.push_back(this);
    // Remembered so that destroy can be called on an egg that never started without touching the
    // list; isListening_ does the same for the two pointer callbacks.
    isInRegistry_ = true;
    // A fixed egg does not react to the wind.
    if (body && body->isKinematic()) isReactOnVeter = false;
    auto& bus = NotificationCenter::getI();
    bus.addCallback(ClassLevelController::EVENT_MOUSE_DOWN, {this, &Egg::mouseDown});
    bus.addCallback(ClassLevelController::EVENT_MOUSE_UP, {this, &Egg::mouseUp});
    isListening_ = true;
}

// --- death and removal -----------------------------------------------------------------

void Egg::actionIfOutOfScreen() {
    isLive = false;
}

void Egg::removeIfIsLiveFalse() {
    // Reported once: the frame step repeats this until the object is gone.
    if (gameObject()->isDestroying()) return;
    isDied = true;
    engine().destroy(gameObject());
    // A skeleton leaving the screen was counted and reported when it faded.
    if (isReportedDead_) return;
    AddCountBroken();
    NotificationCenter::getI().postNotification(EGG_DIE, gameObject());
}

// Runs once per egg: isBroken_ is set before any other work, so a later or nested call returns at
// once. The death is not counted here; that happens in removeIfIsLiveFalse or at the end of the
// fade.
void Egg::createOskoloks() {
    if (isBroken_) return;
    isBroken_ = true;
    if (!eggSliz.empty()) {
        const Vec3 p = gameObject()->position();
        if (GameObject* sliz = engine::instantiate(eggSliz, p, 0)) {
            const SpriteRenderer* r = pictureOf(sliz);
            // Half the splash height, read before the scale is changed below. A splash 3 units
            // high gives 1.5, and 1.5 / 1.5 lowers it by 1 unit; without a renderer it stays at
            // the egg's position.
            const float e = r ? r->bounds().size().y / 2 : 0;
            sliz->setPosition({p.x, p.y - e / kSlizDrop, 0});
            sliz->setLocalScale({kSlizScale, kSlizScale, 0});
        }
    }
    ClassLevelController::ResetLoseWait();
    playSound(tresk, kTreskVolume);
    isDied = true;
    ClassDestroyObjects::createOskoloks();
}

void Egg::destoyFromOtherObject() {
    createOskoloks();
}

// Unlike destoyFromOtherObject, a blast respects isStartDie, so an egg that is already fading or
// sneezing is not broken by it.
void Egg::startDestroyFromBlow() {
    if (!isAllowDestroyFromBlow || isStartDie) return;
    isStartDie = true;
    createOskoloks();
}

// A burnt skeleton is painted black; a drowned one keeps the colour it has.
void Egg::showSkelet(bool isBurnt) {
    if (auto* r = pictureOf(tSkelet.get())) {
        r->setEnabled(true);
        if (isBurnt) r->color = engine::Color(0, 0, 0, 1);
    }
}

void Egg::startDestroyFromFire() {
    // One death: an egg already drowning, infected or burning is not set alight again.
    if (isStartDie) return;
    isStartDie = true;
    isFireing = true;
    ClassLevelController::ResetLoseWait();
    // The skeleton is shown before the fade starts because dieInWater changes the alpha of the
    // body parts and never turns the skeleton on.
    showSkelet(true);
    corDieInWater = startRoutine(dieInWater());
}

void Egg::onFireBlow(ClassBaseGameObject*) {
    if (!isStartDie) startDestroyFromFire();
}

void Egg::onFire(ClassBaseGameObject* classObjfire) {
    if (isPause) return;
    ClassDestroyObjects::onFire(classObjfire);
    // The pain clip starts when the counter is a multiple of 10, so at 0, 10, 20 and so on, not on
    // each call.
    if (timeInFire2 % kPainEveryFireTick == 0) playAnim(EggAnimBol);
    ClassLevelController::ResetLoseWait();
}

engine::Routine Egg::dieInWater() {
    float a = 1;
    // Taken once before the first pass, so the bound does not grow if children are added during
    // the fade.
    const size_t parts = gameObject()->childCount();
    // Alpha goes 1, 0.95, 0.9 down to about 0, which makes 21 passes and a little over one second.
    // The bound lies slightly below zero so that rounding in the repeated subtraction cannot skip
    // the last, fully transparent pass; the max calls keep a tiny negative value out of the
    // colour.
    while (a >= kFadeEnd) {
        for (size_t i = 0; i < parts; ++i) {
            GameObject* c = gameObject()->child(i);
            if (!c || !c->compareTag("partEgg")) continue;
            // The costume fades with the part it is dressed on.
            for (size_t k = 0; k < c->childCount(); ++k)
                if (GameObject* g = c->child(k); g && g->getComponent<ClassPartEgg>())
                    if (auto* gr = g->getComponent<SpriteRenderer>())
                        gr->color.a = std::max(0.0f, a);
            // The part named eggTelo has its picture on a child, the other parts on themselves.
            GameObject* holder = c->name() == "eggTelo" ? c->find("New Sprite") : c;
            auto* r = holder ? holder->getComponent<SpriteRenderer>() : nullptr;
            if (!r) continue;
            ClassLevelController::ResetLoseWait();
            r->color.a = std::max(0.0f, a);
        }
        co_await engine::wait::seconds(kFadeWait);
        a -= kFadeStep;
    }
    // The body is gone from view here, so the physics changes over to the skeleton: one circle is
    // removed, the other gets a new density, and both drags are cleared below.
    if (engine::Collider* c = massCircle.get()) engine().destroy(c);
    if (engine::Collider* c = biggestCircle.get()) c->density = kSkeletonDensity;
    isAllowDestroyFromCollision = false;
    isDied = true;
    if (body) {
        body->drag = 0;
        body->angularDrag = 0;
    }
    // The routine is about to finish, so its handle is dropped and destroy will not try to stop
    // it.
    corDieInWater = {};
    // Set before the notification, so that if a listener has the egg removed, removeIfIsLiveFalse
    // does not count and report it again.
    isReportedDead_ = true;
    AddCountBroken();
    NotificationCenter::getI().postNotification(EGG_DIE, gameObject());
}

void Egg::destroy() {
    // The flag is tested here but not set: EggEpidem::destroy tests it too, and setting it before
    // the base call would make that cleanup return early.
    if (isDestroyWas) return;
    isDied = true;
    if (isListening_) {
        auto& bus = NotificationCenter::getI();
        bus.removeCallback(ClassLevelController::EVENT_MOUSE_DOWN, {this, &Egg::mouseDown});
        bus.removeCallback(ClassLevelController::EVENT_MOUSE_UP, {this, &Egg::mouseUp});
        isListening_ = false;
    }
    if (corDieInWater) stopRoutine(corDieInWater);
    // Blocks a new infection, fire or drowning from starting on an egg that is being taken down.
    isStartDie = true;
    if (isInRegistry_) {
        // The list holds raw pointers, so the egg has to leave it before it goes away.
        std::erase(ArrEggsObjClass, this);
        isInRegistry_ = false;
    }
    EggEpidem::destroy();
}

// --- water and wind --------------------------------------------------------------------

void Egg::fixedUpdate() {
    ClassDestroyObjects::fixedUpdate();
    // Advanced before the early return, because stingedByBee measures its gap in these steps even
    // when the egg is paused or no flood is on.
    ++pauseBeeTouch;
    if (isPause || isStartDie || !ClassWaterDisaster::IsWaterInAction) return;
    if (ClassWaterDisaster::curUpYWater - gameObject()->position().y > kWaterMargin) {
        isLockBaseAnim = true;
        isInWater = true;
        ++timeInWater;
        // A count of physics steps: a non-integral limit is never met.
        if (static_cast<float>(timeInWater) == liveInWater) {
            isStartDie = true;
            showSkelet(false);
            // The same fade as for fire; the handle is kept so that destroy can stop it halfway.
            corDieInWater = startRoutine(dieInWater());
        }
    } else if (timeInWater > 0) {
        // Out of the water the count runs back one per step instead of dropping to zero. After 100
        // steps under and 40 out it stands at 60, so with a limit of 170 the egg lasts another 110
        // steps under. The animation lock is not released here but in stopActionWater.
        --timeInWater;
        isInWater = false;
    }
}

// Gives the egg its full count again for the next flood. An egg that is already drowning continues
// to fade, since isStartDie is left alone.
void Egg::stopActionWater() {
    timeInWater = 0;
    isLockBaseAnim = false;
    isInWater = false;
    isInWaterNow = false;
}

void Egg::effectFromVeter() {
    // A child named perem shields the egg from the wind altogether, the base effect included.
    if (isPause || gameObject()->find("perem") || !isReactOnVeter) return;
    EggEpidem::effectFromVeter();
    if (isInWaterNow || isInWater || isDied || isOnlyStandartReactOnVeter) return;
    engine::Rigidbody2D* b = body.get();
    if (!b) return;
    const float w = static_cast<float>(ClassIconController::coursVeter);
    // The absolute value makes the limits equal for both directions, while the new spin takes its
    // direction from the wind. With coursVeter at 1, a spin of 50 is replaced by 162.5 times
    // kVeter, 180 lies between the limits and is left alone, and 250 is brought down to 230.
    const float omega = std::abs(b->angularVelocity);
    if (omega < kSpinSlow)
        b->angularVelocity = kVeter * (w * kSpinKick) * kSpinKickBoost;
    else if (omega > kSpinFast)
        b->angularVelocity = w * kSpinFast;
}

// --- contacts --------------------------------------------------------------------------

void Egg::onCollisionEnter(const Collision& collision) {
    EggEpidem::onCollisionEnter(collision);
    stingedByBee(collision);
}

void Egg::stingedByBee(const Collision& collision) {
    if (pauseBeeTouch < kBeePause) return;
    pauseBeeTouch = 0;
    if (!tagged(&collision, "bee")) return;
    auto* bee = collision.gameObject->getComponent<ClassBee>();
    if (!bee || !bee->curAim) return;
    // A bee on its way to another target does not count unless isConsiderIfNotBeeAim is set.
    if (bee->curAim.get() != gameObject() && !isConsiderIfNotBeeAim) return;
    // With countBeeTouch at 40, stings 3, 6, 9 and so on play the pain clip, the 20th cracks the
    // egg and the 41st breaks it, since the limit itself must be exceeded. The half is an integer
    // division: a limit of 5 cracks at the 2nd sting.
    const int n = ++currentCountBeeTouch;
    if (n > countBeeTouch) {
        createOskoloks();
        return;
    }
    if (n % kPainEverySting == 0 && !isStartDie) playAnim(EggAnimBol);
    if (n == countBeeTouch / 2) setCrackFromCollision(nullptr, 0);
}

void Egg::detectDamage(const Collision& collision, bool isRepeateFromOtherObject) {
    if (isDestroyStart) return;
    // A ship breaks the egg at any force; this path skips the thresholds and ignorForDestroy.
    if (tagged(&collision, "ship")) {
        createOskoloks();
        return;
    }
    EggEpidem::detectDamage(collision, isRepeateFromOtherObject);
}

void Egg::setDamageFromCollision(const Collision* collision, float force) {
    // Tested first, so the ignored object can cause neither a break nor a crack through this
    // method.
    if (isObject(collision, ignorForDestroy)) return;
    if (tagged(collision, "grad")) {
        // Hail cracks first and breaks the second time, however hard it hits.
        if (isCrakStart)
            createOskoloks();
        else
            setCrackFromCollision(nullptr, force);
        return;
    }
    // The ground can crack the egg here but not break it, unless destoryFromTagObject names the
    // ground; then the contact goes on to the base rules.
    if (tagged(collision, "ground") && destoryFromTagObject != "ground") {
        if (force > impactToCrack) setCrackFromCollision(collision, force);
        return;
    }
    if (tagged(collision, "bee")) return; // bees hurt by stinging only
    EggEpidem::setDamageFromCollision(collision, force);
}

// Takes effect once per egg, guarded by isCrakStart. A null collision passes both filters, which
// is how stings and hail crack the egg.
void Egg::setCrackFromCollision(const Collision* collision, float) {
    if (isObject(collision, ignorForCrack)) return;
    if (tagged(collision, "bee") || isCrakStart) return;
    if (GameObject* t = eggTresch.get()) {
        if (auto* r = pictureOf(t)) r->setEnabled(true);
        if (auto* tr = t->getComponent<ClassEggTresch>()) tr->playAnimate();
    }
    // A cracked egg breaks at half the force: a threshold of 10 becomes 5. The guard above keeps
    // this from halving again.
    impactToDestroy /= 2;
    isCrakStart = true;
    if (!isStartDie) playAnim(EggAnimBol);
}

// Scales the base force by the tag of what was hit: a force of 3 against stone with kBreakStone at
// 5 counts as 15. A missing object or an unlisted tag leaves the force as it is.
float Egg::getForceCollideObject(const Collision& collision) {
    const float f = EggEpidem::getForceCollideObject(collision);
    const GameObject* o = collision.gameObject;
    if (!o) return f;
    if (o->compareTag("stone")) return f * kBreakStone;
    if (o->compareTag("rock")) return f * kBreakRock;
    if (o->compareTag("egg")) return f * kBreakEgg;
    if (o->compareTag("wood")) return f * kBreakWood;
    if (o->compareTag("glass")) return f * kBreakGlass;
    if (o->compareTag("ground")) return f * kCrackGround;
    return f;
}

// --- the pointer -----------------------------------------------------------------------

void Egg::measureMouse(bool isUp) {
    if (isStartDie && !isEpidemAction) return;
    const std::optional<Vec3> pointer = engine::Input::pointerWorld();
    if (!pointer) return;
    Vec3 p = *pointer;
    Vec3 me = gameObject()->position();
    distMouse = engine::Vec2::distance(p.xy(), me.xy());
    if (distMouse < kMouseReach) {
        isMouseEvent = true;
    } else if (isUp) {
        isMouseEvent = false;
        if (isExistsDistanceArea) removeAreaDist();
    }
}

void Egg::mouseDown(NotificationCenter::Arg) {
    measureMouse(false);
}

void Egg::mouseUp(NotificationCenter::Arg) {
    measureMouse(true);
}

void Egg::setMouseDownReal() {
    if (isStartDie && !isEpidemAction) return;
    isMousePress = true;
    NotificationCenter::getI().postNotification(EGG_MOUSE_DOWN, gameObject());
}

void Egg::setMouseUpReal() {
    // A release is reported only by an egg that reported a press before.
    if (!isMousePress) return;
    isMousePress = false;
    NotificationCenter::getI().postNotification(EGG_MOUSE_UP, gameObject());
}

void Egg::TestMouseNeast(bool isWasDown) {
    // Copy: a listener of the egg events may remove eggs.
    std::vector<engine::Ref<engine::Component>> eggs(ArrEggsObjClass.begin(),
                                                     ArrEggsObjClass.end());
    Egg* best = nullptr;
    float bestDist = std::numeric_limits<float>::max();
    for (auto& r : eggs) {
        auto* e = static_cast<Egg*>(r.get());
        if (!e || !e->isMouseEvent) continue;
        e->isMouseEvent = false;
        // Strictly less, so of two eggs at the same distance the one that started earlier wins.
        if (e->distMouse < bestDist) {
            bestDist = e->distMouse;
            best = e;
        }
    }
    engine::Ref<engine::Component> bestRef(best);
    if (isWasDown) {
        if (best) best->setMouseDownReal();
        return;
    }
    // Goes through the reference, which is empty if the egg is gone. The loop below then drops the
    // press of the remaining eggs without an event.
    if (auto* b = static_cast<Egg*>(bestRef.get())) b->setMouseUpReal();
    for (auto& r : eggs)
        if (auto* e = static_cast<Egg*>(r.get())) {
            e->isMouseEvent = false;
            e->isMousePress = false;
        }
}

void Egg::StartSmehToAll() {
    // Copy: a laugh's listener may remove eggs.
    std::vector<engine::Ref<engine::Component>> eggs(ArrEggsObjClass.begin(),
                                                     ArrEggsObjClass.end());
    for (auto& r : eggs)
        if (auto* e = static_cast<Egg*>(r.get()); e && !e->isStartDie) e->playAnim(EggAnimSmeh);
}

int Egg::GetCountBroken() {
    return engine::prefs().getInt(COUNT_BROKEN_EGGS, 0);
}

// Keeps two counts: the stored one lasts between runs, while CountBrokenForAchi lives in memory
// and begins at 0 with the program.
void Egg::AddCountBroken() {
    engine::prefs().setInt(COUNT_BROKEN_EGGS, GetCountBroken() + 1);
    ++CountBrokenForAchi;
}
