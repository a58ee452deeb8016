#include "game/menus/ClassBasePartStory.h"

#include <algorithm>

#include "engine/anim/Tween.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/UI.h"
#include "game/menus/ClassStory.h"
#include "game/menus/UiSounds.h"
#include "game/text_sound/ClassMusic.h"

TD_COMPONENT(ClassBasePartStory, ClassBaseGameObject) {
    f.field("pauseStart", &ClassBasePartStory::pauseStart);
    f.field("timeGo", &ClassBasePartStory::timeGo);
}
TD_COMPONENT(ClassNameMenu, ClassBasePartStory) {
    f.field("soundMeteorStart", &ClassNameMenu::soundMeteorStart);
    f.field("soundMeteorBoom", &ClassNameMenu::soundMeteorBoom);
    f.field("soundMus", &ClassNameMenu::soundMus);
}
TD_COMPONENT(ClassMovePanelButtonMenu, ClassBasePartStory) {}

std::vector<ClassBasePartStory*> ClassBasePartStory::Arr;
engine::Ref<ClassNameMenu> ClassNameMenu::NameMenu;

ClassBasePartStory::ClassBasePartStory() {
    isLive = true;
    isRemoveFirstOutOfScreen = true;
    isVisible = true;
}

void ClassBasePartStory::awake() {
    // Must be read before the next line zeroes the scale; waitABit and createFinish restore it
    // from here.
    startScale = gameObject()->localScale();
    // Zero scale keeps the element from showing at its home position before the first update moves
    // it outside.
    gameObject()->setLocalScale({0, 0, 0});
    onMessage("stopedInHome", [this] { stopedInHome(); });
    onMessage("waitStart", [this] { waitStart(); });
}

void ClassBasePartStory::start() {
    ClassBaseGameObject::start();
    // Taken before waitABit moves the element; the tween target and the outside points are
    // computed from it.
    homePos = gameObject()->localPosition();
    Arr.push_back(this);
}

void ClassBasePartStory::update() {
    ClassBaseGameObject::update();
    // The placement runs once. createFinish sets the same flag, so a finished element is not
    // thrown outside again.
    if (isWaitABitWas) return;
    waitABit();
    isWaitABitWas = true;
}

engine::Vec2 ClassBasePartStory::size() const {
    if (auto* r = gameObject()->getComponent<engine::UIRect>()) return r->size;
    return {0, 0};
}

// Screen pixels divided by the canvas scale give canvas units: 1920 pixels at a factor of 2 are
// 960 units, so the half width is 480. Without a canvas the factor stays 1.
engine::Vec2 ClassBasePartStory::halfScreen() const {
    float k = 1;
    if (auto* r = gameObject()->getComponent<engine::UIRect>())
        if (auto* c = r->canvas()) k = c->scaleFactor();
    return {engine::Screen::width() / k / 2, engine::Screen::height() / k / 2};
}

engine::Vec3 ClassBasePartStory::pointAboveScreen() const {
    engine::Vec3 p = homePos;
    // With a half height of 360 and an element 100 high, y is 360 + 120 = 480.
    p.y = halfScreen().y + size().y * kOutside;
    return p;
}

engine::Vec3 ClassBasePartStory::getPointOutOfScreen() {
    engine::Vec3 p = homePos;
    p.x = -size().x * kOutside - halfScreen().x;
    return p;
}

void ClassBasePartStory::waitABit() {
    gameObject()->setLocalScale(startScale);
    gameObject()->setLocalPosition(getPointOutOfScreen());
    invoke("waitStart", pauseStart);
}

void ClassBasePartStory::waitStart() {
    // Once the story has been tapped through, the finish puts it home instead.
    if (ClassStory::IsFinish) return;
    startTween();
}

void ClassBasePartStory::startTween() {
    // The flag is also set by createFinish, so a late call cannot pull a finished element into a
    // new flight.
    if (isTweenStart) return;
    engine::TweenOptions o;
    o.time = timeGo;
    o.ease = easeType;
    o.realTime = true;
    // The name must match the handler registered in awake, which calls the virtual stopedInHome.
    o.completeMessage = "stopedInHome";
    engine::tween::moveLocalTo(gameObject(), homePos, o);
    isTweenStart = true;
}

void ClassBasePartStory::createFinish() {
    // In flight or not yet out: it stops where it belongs.
    engine::tween::stopAll(gameObject());
    // Before the first update the scale is still zero, so it has to be restored here or the
    // element would stay invisible.
    if (!isWaitABitWas) {
        gameObject()->setLocalScale(startScale);
        isWaitABitWas = true;
    }
    isTweenStart = true;
    gameObject()->setLocalPosition(homePos);
}

void ClassBasePartStory::CreateFinish() {
    // Loops over a copy, so an override that removes its element from Arr does not invalidate the
    // iteration.
    for (auto* e : std::vector(Arr))
        e->createFinish();
}

void ClassBasePartStory::destroy() {
    if (isDestroyWas) return;
    // Arr holds raw pointers, so the element has to leave it before it is torn down.
    std::erase(Arr, this);
    ClassBaseGameObject::destroy();
}

void ClassNameMenu::awake() {
    ClassBasePartStory::awake();
    ui_sounds::orDefault(soundMus, ui_sounds::kMenuMusic);
    onMessage("startSound", [this] { startSound(); });
}

void ClassNameMenu::start() {
    ClassBasePartStory::start();
    audioSours = gameObject()->addComponent<engine::AudioSource>();
    gameObject()->addComponent<engine::AudioSource>();
    ui_sounds::play(audioSours.get(), soundMeteorStart, kVolume);
    // startTween reads the easing later, so setting it after the base start is early enough.
    easeType = engine::Ease::OutBounce;
    NameMenu = this;
    invoke("startSound", kSoundDelay);
}

void ClassNameMenu::startSound() {
    ui_sounds::play(audioSours.get(), soundMeteorBoom, kVolume);
    PlayMusic();
}

void ClassNameMenu::PlayMusic() {
    if (auto* n = NameMenu.get()) ClassMusic::PlayMusic(n->soundMus, 1, true);
}

engine::Vec3 ClassNameMenu::getPointOutOfScreen() {
    return pointAboveScreen();
}

void ClassNameMenu::destroy() {
    if (isDestroyWas) return;
    // Clears the reference only if it still points here; another name plate may have registered
    // since.
    if (NameMenu.get() == this) NameMenu.reset();
    ClassBasePartStory::destroy();
}

void ClassMovePanelButtonMenu::start() {
    ClassBasePartStory::start();
    easeType = engine::Ease::OutExpo;
}

engine::Vec3 ClassMovePanelButtonMenu::getPointOutOfScreen() {
    engine::Vec3 p = homePos;
    // With a panel 100 high and a half height of 360, y is -200 - 360 = -560, below the lower
    // edge.
    p.y = -size().y * 2 - halfScreen().y;
    return p;
}
