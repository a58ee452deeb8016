#include "game/disasters/ClassLandDisaster.h"

#include <algorithm>

#include "engine/content/Instantiate.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/ClassLevelController.h"
#include "game/disasters/ClassGround.h"
#include "game/disasters/ClassTutorialFingers.h"
#include "game/services/ClassAchievements.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

TD_COMPONENT(ClassLandDisaster, ClassBaseIconDisaster) {
    f.field("nozh", &ClassLandDisaster::nozh);
}
TD_COMPONENT(ClassNozhRazlom, ClassBaseGameObject) {}

namespace {
constexpr const char* kNameLandslide = "LANDSLIDE";
using L = ClassLandDisaster;

GameObject* senderObject(NotificationCenter::Arg a) {
    return dynamic_cast<GameObject*>(a);
}
ClassGroundRazlom* pieceOf(GameObject* g) {
    return g ? g->getComponent<ClassGroundRazlom>() : nullptr;
}
// Prefers a renderer on the knife object itself and falls back to the first one among its
// children. cloneNozh is static, which is how this free function reaches it.
engine::SpriteRenderer* knifeRenderer() {
    GameObject* k = ClassLandDisaster::cloneNozh.get();
    if (!k) return nullptr;
    if (auto* r = k->getComponent<engine::SpriteRenderer>()) return r;
    auto v = k->getComponentsInChildren<engine::SpriteRenderer>(true);
    return v.empty() ? nullptr : v.front();
}
} // namespace

void ClassLandDisaster::start() {
    ClassBaseIconDisaster::start();
    nameDisaster = kNameLandslide;
}

void ClassLandDisaster::setActivate() {
    const bool was = isActivate;
    ClassBaseIconDisaster::setActivate();
    if (was || !isActivate) return;
    destroyNozh();
    if (!nozh.empty())
        cloneNozh = engine::instantiate(nozh, gameObject()->position(), gameObject()->rotation());
    // The new knife stays hidden until the pointer meets a piece of ground.
    hideNozh();
    // changeGround skips a piece equal to curGround, so without this reset a new knife would not
    // be fitted to the piece used last time.
    curGround = {};
    removeListeners();
    auto& bus = NotificationCenter::getI();
    bus.addCallback(ClassGround::MOUSE_DOWN, {this, &L::downGround});
    bus.addCallback(ClassGround::MOUSE_ENTER, {this, &L::enterGround});
    bus.addCallback(ClassGround::MOUSE_EXIT, {this, &L::exitGround});
    bus.addCallback(ClassGround::MOUSE_OVER, {this, &L::overGround});
    bus.addCallback(ClassGround::MOUSE_UP, {this, &L::upGround});
}

void ClassLandDisaster::downGround(NotificationCenter::Arg a) {
    if (isStarted) return;
    changeGround(senderObject(a));
    showNozh();
}

// Entering a piece acts like pressing on it, so the knife shows before a press.
void ClassLandDisaster::enterGround(NotificationCenter::Arg a) {
    downGround(a);
}

void ClassLandDisaster::exitGround(NotificationCenter::Arg) {
    if (isStarted) return;
    // With no piece chosen, a release outside the ground makes no cut.
    curGround = {};
    hideNozh();
}

void ClassLandDisaster::overGround(NotificationCenter::Arg a) {
    if (isStarted) return;
    changeGround(senderObject(a));
    moveNozh();
}

// Zero size means there is no knife or no renderer; changeGround tests for it before dividing.
Vec2 ClassLandDisaster::nozhHalfSize() const {
    engine::SpriteRenderer* r = knifeRenderer();
    if (!r) return {0, 0};
    const Vec2 s = r->worldSize();
    return s * 0.5f;
}

void ClassLandDisaster::changeGround(GameObject* g) {
    ClassGroundRazlom* piece = pieceOf(g);
    // An object without ClassGroundRazlom is ignored, and the piece chosen before it stays.
    if (isStarted || !piece || g == curGround.get()) return;
    curGround = g;
    GameObject* k = cloneNozh.get();
    if (!k) return;
    // The scale goes back to 1 before measuring, because the knife may still carry the scale of
    // the previous piece and the new factors would build on it.
    k->setLocalScale(Vec3(1, 1, 1));
    const Vec2 kh = nozhHalfSize();
    if (kh.x <= 0 || kh.y <= 0) return;
    // The width can shrink but not grow, while the height is fitted both ways. A knife with half
    // size 0.5 by 2 on a piece of 0.25 by 3 gets scales 0.5 and 1.5; on a piece of half width 4
    // the ratio 8 is capped at 1.
    const float sx = std::min(piece->halfWidth() / kh.x, 1.0f);
    k->setLocalScale(Vec3(sx, piece->halfHeight() / kh.y, 1));
    // Measured again after scaling, since both the limits in moveNozh and the cut need the width
    // as it now is.
    nozhHalfWidth = nozhHalfSize().x;
}

void ClassLandDisaster::showNozh() {
    if (isStarted) return;
    isNozhVisible = true;
    if (GameObject* k = cloneNozh.get()) k->setActive(true);
    if (auto* r = knifeRenderer()) r->setEnabled(true);
    // The cut is under way: the knife hint has done its work.
    if (ClassFingerStartRazlom* f = ClassFingerStartRazlom::FingerStartRazlom.get()) f->nozhStart();
}

void ClassLandDisaster::hideNozh() {
    isNozhVisible = false;
    if (auto* r = knifeRenderer()) r->setEnabled(false);
    if (GameObject* k = cloneNozh.get()) k->setActive(false);
}

void ClassLandDisaster::moveNozh() {
    GameObject* k = cloneNozh.get();
    ClassGroundRazlom* piece = pieceOf(curGround.get());
    if (isStarted || !isNozhVisible || !k || !piece) return;
    const std::optional<Vec3> pointer = engine::Input::pointerWorld();
    if (!pointer) return;
    const Vec3 p = *pointer;
    const Vec3 g = piece->centre();
    float x = std::max(p.x, g.x - piece->halfWidth() + nozhHalfWidth);
    x = std::min(x, g.x + piece->halfWidth() - nozhHalfWidth);
    k->setPosition(Vec3(x, g.y, 0));
}

void ClassLandDisaster::upGround(NotificationCenter::Arg) {
    ClassGroundRazlom* piece = pieceOf(curGround.get());
    GameObject* k = cloneNozh.get();
    if (isStarted || !isNozhVisible || !piece || !k) return;
    // A cut the piece refuses (it would miss it or leave a sliver) keeps the knife in hand.
    if (!piece->createRazlom(k->position().x, nozhHalfWidth)) return;
    // Has to come before the addCallback below, because removeListeners also takes away
    // CREATE_RAZLOM.
    removeListeners();
    setStartDisaster(false, kTimeWork);
    NotificationCenter::getI().addCallback(ClassGroundRazlom::CREATE_RAZLOM,
                                           {this, &L::razlomHasCreated});
}

void ClassLandDisaster::setStartDisaster(bool isStartTimer_, int timeWork_) {
    // Keeps a second call from repeating the sound and the achievement.
    if (isStarted) return;
    ClassBaseIconDisaster::setStartDisaster(isStartTimer_, timeWork_);
    playThroughLevel(soundAction, 1);
    ClassAchievements::MakeAchiByName(ClassAchievements::USE_LANDSLIDE);
}

void ClassLandDisaster::razlomHasCreated(NotificationCenter::Arg) {
    NotificationCenter::getI().removeCallback(ClassGroundRazlom::CREATE_RAZLOM,
                                              {this, &L::razlomHasCreated});
    setDeactivate();
}

void ClassLandDisaster::setDeactivate() {
    ClassBaseIconDisaster::setDeactivate();
    destroyNozh();
    removeListeners();
}

// Finishes the disaster in the same call, without waiting for a further message.
void ClassLandDisaster::stop() {
    ClassBaseIconDisaster::stop();
    setDisasterOver();
}

void ClassLandDisaster::destroy() {
    destroyNozh();
    removeListeners();
    NotificationCenter::getI().removeCallback(ClassGroundRazlom::CREATE_RAZLOM,
                                              {this, &L::razlomHasCreated});
    ClassBaseIconDisaster::destroy();
}

// Includes the callback for the finished cut, so a call made while the cut is awaited also cancels
// razlomHasCreated.
void ClassLandDisaster::removeListeners() {
    auto& bus = NotificationCenter::getI();
    bus.removeCallback(ClassGround::MOUSE_DOWN, {this, &L::downGround});
    bus.removeCallback(ClassGround::MOUSE_ENTER, {this, &L::enterGround});
    bus.removeCallback(ClassGround::MOUSE_EXIT, {this, &L::exitGround});
    bus.removeCallback(ClassGround::MOUSE_OVER, {this, &L::overGround});
    bus.removeCallback(ClassGround::MOUSE_UP, {this, &L::upGround});
    bus.removeCallback(ClassGroundRazlom::CREATE_RAZLOM, {this, &L::razlomHasCreated});
}

void ClassLandDisaster::destroyNozh() {
    if (GameObject* k = cloneNozh.get()) engine::Engine::current().destroy(k);
    // Cleared so that later calls, and knifeRenderer, find no knife.
    cloneNozh = {};
}
