#include "game/progress/ClassIconLevel.h"

#include <algorithm>
#include <cstdio>

#include "engine/audio/Audio.h"
#include "engine/content/Instantiate.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/store/Prefs.h"
#include "game/checks/LevelCheck.h"
#include "game/core/AutoFade.h"
#include "game/menus/ClassBaseButton.h"
#include "game/menus/UiSounds.h"
#include "game/progress/ClassSelectorScroll.h"

TD_COMPONENT(ClassIconLevel, ClassBaseGameObject) {
    f.field("numLevel", &ClassIconLevel::numLevel);
    f.field("picClose", &ClassIconLevel::picClose);
    f.field("picOpen", &ClassIconLevel::picOpen);
    f.field("picPassed", &ClassIconLevel::picPassed);
    f.field("picCurrent", &ClassIconLevel::picCurrent);
    f.field("picSvet", &ClassIconLevel::picSvet);
    f.field("imageOpen", &ClassIconLevel::imageOpen);
    f.field("imagePassed", &ClassIconLevel::imagePassed);
    f.field("textLevelOpen", &ClassIconLevel::textLevelOpen);
    f.field("textLevelPassed", &ClassIconLevel::textLevelPassed);
    f.field("soundFanFar", &ClassIconLevel::soundFanFar);
    f.field("soundMagic1", &ClassIconLevel::soundMagic1);
    f.field("soundMagic2", &ClassIconLevel::soundMagic2);
    f.field("openLevelSalute", &ClassIconLevel::openLevelSalute);
}

TD_COMPONENT(ClassSalute, Component) {}

std::vector<ClassIconLevel*> ClassIconLevel::ArrIcons;
std::vector<ClassIconLevel*> ClassIconLevel::ArrIL;

namespace {
constexpr float kMagic1Volume = 1.0f;
constexpr float kMagic2Volume = 0.5f;

void show(const engine::Ref<engine::GameObject>& o, bool on) {
    if (auto* g = o.get()) g->setActive(on);
}
} // namespace

void ClassIconLevel::awake() {
    ui_sounds::orDefault(soundFanFar, ui_sounds::kFanfarOpen);
    ui_sounds::orDefault(soundMagic1, ui_sounds::kMagic);
    ui_sounds::orDefault(soundMagic2, ui_sounds::kSalute);
    // The list's icons are placed in the scene beside it; they scroll as its children.
    if (gameObject()->parent() == nullptr)
        if (engine::GameObject* list = engine().find(ClassSelectorScroll::kObjectName))
            gameObject()->setParent(list, true);
}

void ClassIconLevel::start() {
    ClassBaseGameObject::start();
    // The opening plays three clips that may overlap, each on its own source.
    audioSours = gameObject()->addComponent<engine::AudioSource>();
    audioSours2 = gameObject()->addComponent<engine::AudioSource>();
    audioSours3 = gameObject()->addComponent<engine::AudioSource>();
    const std::string num = std::to_string(numLevel);
    for (auto* t : {textLevelOpen.get(), textLevelPassed.get()})
        if (t) t->text = num;
    show(picCurrent, false);
    show(picSvet, false);
    // Also leaves isOpen false, which open() relies on: it returns at once for an icon that is
    // already open.
    close();
    ArrIcons.push_back(this);
    ArrIL.push_back(this);
    collider = gameObject()->getComponent<engine::CircleCollider2D>();

    auto& p = engine::prefs();
    // Level 1 needs no stored key; open() below writes it. Any other level without the key stays
    // closed, unless it is the one in NumLevelReadyForOpen, which plays its opening.
    if (p.getInt(openLevelKey(numLevel)) != 1 && numLevel != 1) {
        if (p.getInt(NumLevelReadyForOpen) == numLevel) {
            ui_sounds::play(audioSours.get(), soundFanFar, kFanfarVolume);
            startRoutine(startOpen());
        }
        return;
    }
    open();
    if (p.getInt(NumCurrentLevel) == numLevel) setCurrent();
    isPassed = p.getInt(passedLevelKey(numLevel));
    if (isPassed == 1) setPassed();
    // A passed level whose no-skip value is 0 looks closed but shows its number. close() clears
    // isOpen, so isOpenTemp is what still lets clickSelect accept a tap.
    if (isPassed == 1 && p.getInt(noSkipLevelKey(numLevel)) == 0) {
        close();
        showTexts(true);
        isOpenTemp = true;
    }
}

engine::Routine ClassIconLevel::startOpen() {
    co_await engine::wait::seconds(kOpenDelay);
    ui_sounds::play(audioSours2.get(), soundMagic1, kMagic1Volume);
    ui_sounds::play(audioSours3.get(), soundMagic2, kMagic2Volume);
    if (!openLevelSalute.path.empty()) {
        engine::GameObject* s = engine::instantiate(openLevelSalute, gameObject()->position());
        // Shares the icon's parent, so the effect scrolls along with the list.
        if (s && gameObject()->parent()) s->setParent(gameObject()->parent(), true);
    }
    for (int i = 0; i < kOpenSteps; ++i)
        co_await engine::wait::fixedStep();
    // Nothing is stored until the waits are over. If the routine is cut short before this, the
    // level is still marked as ready and the opening plays again the next time its icon starts.
    engine::prefs().setInt(NumLevelReadyForOpen, 0);
    open();
    setCurrent();
    if (auto* list = ClassSelectorScroll::SelectorScroll.get())
        list->goNewPosY(gameObject()->position().y);
}

void ClassIconLevel::showTexts(bool on) {
    for (auto* t : {textLevelOpen.get(), textLevelPassed.get()})
        if (t) t->gameObject()->setActive(on);
}

// Changes the stored progress as well as the look: an icon drawn open is also saved as open.
void ClassIconLevel::open() {
    if (isOpen) return;
    show(picOpen, true);
    show(picSvet, true);
    show(picPassed, false);
    show(picClose, false);
    showTexts(true);
    engine::prefs().setInt(openLevelKey(numLevel), 1);
    isOpen = true;
}

// Touches the look and isOpen but not the store, so start can use it as a neutral beginning
// without losing progress.
void ClassIconLevel::close() {
    show(picClose, true);
    show(picOpen, false);
    show(picSvet, false);
    show(picPassed, false);
    showTexts(false);
    isOpen = false;
}

// Leaves isOpen as it was; start calls open() first, which is why a passed level can still be
// tapped.
void ClassIconLevel::setPassed() {
    show(picPassed, true);
    show(picOpen, false);
    show(picSvet, false);
    show(picClose, false);
    showTexts(true);
    engine::prefs().setInt(passedLevelKey(numLevel), 1);
}

void ClassIconLevel::setCurrent() {
    auto& p = engine::prefs();
    // Must come before the new number is stored, or the two would always match and the old icon
    // would keep its mark. With 4 stored and level 5 opening, all marks are cleared, then 5 is
    // saved and marked.
    if (p.getInt(NumCurrentLevel) != numLevel) CancelCurrent();
    p.setInt(NumCurrentLevel, numLevel);
    show(picCurrent, true);
    show(picSvet, true);
    isCurrent = true;
}

void ClassIconLevel::setUncurrent() {
    show(picCurrent, false);
    show(picSvet, false);
    isCurrent = false;
}

void ClassIconLevel::CancelCurrent() {
    for (auto* i : ArrIcons)
        i->setUncurrent();
}

float ClassIconLevel::GetCurrentPositionY() {
    for (auto* i : ArrIcons)
        if (i->isCurrent) return i->gameObject()->position().y;
    // Also the answer when no icon is current, so callers cannot tell that from an icon at height
    // 0.
    return 0;
}

bool ClassIconLevel::HasLevelScene(int numLevel) {
    return engine::scenes().sceneNameAt(numLevel) == levelcheck::levelSceneName(numLevel);
}

void ClassIconLevel::tint(float grey) {
    for (auto* r : {imageOpen.get(), imagePassed.get()})
        if (r) r->color = engine::Color{grey, grey, grey, r->color.a};
}

void ClassIconLevel::onMouseDown() {
    isMouseDown = false;
    startRoutine(pressed());
}

engine::Routine ClassIconLevel::pressed() {
    // The wait gives a button under the same touch time to set IsMouseDown; the icon then ignores
    // the press, and onMouseUpAsButton finds isMouseDown still false.
    co_await engine::wait::fixedStep();
    if (ClassBaseButton::IsMouseDown) co_return;
    isMouseDown = true;
    tint(kPressedGrey);
}

void ClassIconLevel::onMouseUpAsButton() {
    // Comes before the scroll test, so an icon pressed at the start of a drag does not stay grey.
    tint(1);
    auto* list = ClassSelectorScroll::SelectorScroll.get();
    if (list && list->isMoveWas) return;
    if (isMouseDown) clickSelect();
    isMouseDown = false;
}

void ClassIconLevel::clickSelect() {
    auto* list = ClassSelectorScroll::SelectorScroll.get();
    if (list && list->isMoveWas) return;
    if (!isOpen && !isOpenTemp) return;
    if (list) list->clickOnIconLevel();
    // Level 1 always begins with the story (a build list without it goes straight in).
    if (numLevel == 1 && engine::scenes().buildIndexOf("Story") >= 0) {
        AutoFade::LoadLevel("Story");
        return;
    }
    // Levels not built yet show the "coming soon" page, which leads back here.
    if (!HasLevelScene(numLevel)) {
        AutoFade::LoadLevel(kComingSoonScene);
        return;
    }
    AutoFade::LoadLevelByInd(numLevel);
}

void ClassIconLevel::leave() {
    // The static functions follow every pointer in ArrIcons, so an icon has to be out of the lists
    // before its object goes.
    std::erase(ArrIcons, this);
    std::erase(ArrIL, this);
}

void ClassIconLevel::destroy() {
    if (isDestroyWas) return;
    leave();
    ClassBaseGameObject::destroy();
}

void ClassSalute::awake() {
    onMessage("end", [this] { engine().destroy(gameObject()); });
}

// Emits one burst, then removes its own object after kLife through the "end" message registered in
// awake.
void ClassSalute::start() {
    if (auto* p = gameObject()->getComponent<engine::ParticleEmitter>()) p->emit(kStars);
    invoke("end", kLife);
}
