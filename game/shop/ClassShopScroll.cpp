#include "game/shop/ClassShopScroll.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/anim/Tween.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Text.h"
#include "engine/render/TextRenderer.h"
#include "engine/store/Prefs.h"
#include "engine/ui/UI.h"
#include "game/core/AutoFade.h"
#include "game/core/ClassFlags.h"
#include "game/core/ClassGameManager.h"
#include "game/core/NotificationCenter.h"
#include "game/menus/UiSounds.h"
#include "game/progress/ClassCoins.h"
#include "game/services/ClassAdsReward.h"
#include "game/text_sound/ClassLocalizeText.h"
#include "game/text_sound/Sound.h"

TD_COMPONENT(ClassShopScroll, Component) {
    f.field("movePanelCoints", &ClassShopScroll::movePanelCoints);
    f.field("movePanelWardrobe", &ClassShopScroll::movePanelWardrobe);
    f.field("butCoints", &ClassShopScroll::butCoints);
    f.field("butWardRobe", &ClassShopScroll::butWardRobe);
    f.field("soundClick", &ClassShopScroll::soundClick);
    f.field("soundClickIcon", &ClassShopScroll::soundClickIcon);
    f.field("debugConsol", &ClassShopScroll::debugConsol);
}
TD_COMPONENT(ClassIconButSliderShop, Component) {
    f.field("numIcon", &ClassIconButSliderShop::numIcon);
    f.field("realCost", &ClassIconButSliderShop::realCost);
}
TD_COMPONENT(ClassIconButCoins, ClassIconButSliderShop) {
    f.field("nameLabel", &ClassIconButCoins::nameLabel);
    f.field("namePrice", &ClassIconButCoins::namePrice);
    f.field("textName", &ClassIconButCoins::textName);
    f.field("textAmount", &ClassIconButCoins::textAmount);
    f.field("textAmountBlack", &ClassIconButCoins::textAmountBlack);
    f.field("textPrice", &ClassIconButCoins::textPrice);
}
TD_COMPONENT(ClassBuyCoins, Component) {
    f.field("countCoins", &ClassBuyCoins::countCoins);
}
TD_COMPONENT(ClassShopCanvasMenu, Component) {}
TD_COMPONENT(ClassButCoins, Component) {}

namespace {

constexpr engine::Color kTabInactive{0.5f, 0.5f, 0.5f, 1};

// The last argument makes Sound::Play set the clip and start it again even when the source already
// holds it, so a repeated click is heard again.
void play(engine::AudioSource* src, const engine::ClipRef& clip) {
    if (src && !clip.empty()) Sound::Play(src, clip, 1, false, false, true);
}

// An inactive tab is grey, plain size and pressable; the open one white, larger and not.
void tabLook(engine::UIButton* tab, bool active) {
    if (!tab) return;
    engine::GameObject* o = tab->gameObject();
    const engine::Color c = active ? engine::Color::white() : kTabInactive;
    if (auto* img = o->getComponent<engine::UIImage>()) img->color = c;
    if (auto* child = o->find("Image"))
        if (auto* img = child->getComponent<engine::UIImage>()) img->color = c;
    const float s = active ? ClassShopScroll::kTabActiveScale : ClassShopScroll::kTabInactiveScale;
    o->setLocalScale({s, s, 0});
    tab->setEnabled(!active);
}

} // namespace

void ClassShopScroll::awake() {
    ui_sounds::orDefault(soundClick, ui_sounds::kClick);
    ui_sounds::orDefault(soundClickIcon, ui_sounds::kClick);
    onMessage("clickCoints", [this] { clickCoints(false); });
    onMessage("clickWardrobe", [this] { clickWardrobe(); });
    onMessage("clickSeeAds", [this] { clickSeeAds(); });
    onMessage("clickMenu", [this] { clickMenu(); });
    // The snap tween of moveToTarget sends this when it completes, so after a drag IsWasMove stays
    // true while the panel is still gliding into place.
    onMessage("stopTween", [] { IsWasMove = false; });
}

void ClassShopScroll::start() {
    if (auto* d = debugConsol.get()) d->gameObject()->setActive(ClassFlags::IsShowDebug);
    audioSours = gameObject()->addComponent<engine::AudioSource>();
    ShopScroll = this;
    const std::string open = engine::prefs().getString(PREFS_NAME_OPEN, COINTS);
    // Held off only while the remembered panel opens, so entering the shop makes no click. A
    // stored name that matches neither panel opens none.
    isWithSound = false;
    if (open == COINTS)
        clickCoints(false);
    else if (open == WARDROBE)
        clickWardrobe();
    isWithSound = true;
    // The flag is static, so a drag cut short by leaving the shop would otherwise still count on
    // the next visit.
    IsWasMove = false;
    // The shop can be the first place a video is offered; the set-up runs once either way.
    if (auto* ads = ClassAdsReward::Instance()) ads->init();
}

void ClassShopScroll::update() {
    if (ClassGameManager::GetIsBackButtonHappenForSience()) ClassGameManager::GoBackSience();
}

void ClassShopScroll::onDestroy() {
    nameOpenMode.clear();
    // Only the registered shop clears the reference; a newer one that has already taken the place
    // keeps it.
    if (ShopScroll.get() == this) ShopScroll.reset();
}

// The shared part of both tab switches. The mode name doubles as the store key of the panel's icon
// number, so it must be set before moveToTarget writes under it. The new panel is not shown here:
// setUp activates it after its wait.
void ClassShopScroll::openPanel(const char* mode, engine::GameObject* panel,
                                engine::GameObject* other, engine::UIButton* tab,
                                engine::UIButton* otherTab, int defaultIcon) {
    if (isWithSound) play(audioSours.get(), soundClick);
    nameOpenMode = mode;
    curNumIcon = engine::prefs().getInt(mode, defaultIcon);
    movePanel = panel;
    if (other) other->setActive(false);
    tabLook(otherTab, false);
    tabLook(tab, true);
}

void ClassShopScroll::clickCoints(bool) {
    // The open panel ignores its own tab. On entry nameOpenMode is still empty, so the call from
    // start gets past this check.
    if (nameOpenMode == COINTS) return;
    openPanel(COINTS, movePanelCoints.get(), movePanelWardrobe.get(), butCoints.get(),
              butWardRobe.get(), COINTS_DEFAULT);
    findNeedsIcon();
}

void ClassShopScroll::clickWardrobe() {
    if (nameOpenMode == WARDROBE) return;
    openPanel(WARDROBE, movePanelWardrobe.get(), movePanelCoints.get(), butWardRobe.get(),
              butCoints.get(), WARDROBE_DEFAULT);
    // A lock left on the static flag would make the mouse handlers return early, so it is lifted
    // before the wardrobe is used.
    IsLockMove = false;
    findNeedsIcon();
    engine::prefs().setInt(WARDROBE_SELECTED_WAS, 1);
}

void ClassShopScroll::clickSeeAds() {
    play(audioSours.get(), soundClick);
    if (auto* ads = ClassAdsReward::Instance()) ads->ShowVideoAd(false);
}

void ClassShopScroll::clickMenu() {
    play(audioSours.get(), soundClick);
    ClassGameManager::GoBackSience();
}

void ClassShopScroll::clickOnIconSlider() {
    play(audioSours.get(), soundClickIcon);
}

void ClassShopScroll::clickOnIconBut() {
    play(audioSours.get(), soundClick);
}

void ClassShopScroll::findNeedsIcon() {
    startRoutine(setUp());
}

// Counts steps in n: a run on its own goes 1, 2, 3, 4 and so waits three fixed steps before it
// reads any icon position. It then replaces the icon list, finds the remembered number and centres
// that icon without a tween.
engine::Routine ClassShopScroll::setUp() {
    ++n;
    while (n < kSetUpSteps) {
        co_await engine::wait::fixedStep();
        ++n;
    }
    if (auto* p = movePanel.get()) p->setActive(true);
    arrSliderBut.clear();
    for (auto* o : engine().findAllWithTag(kIconTag))
        arrSliderBut.emplace_back(o);
    engine::GameObject* found = nullptr;
    for (auto& r : arrSliderBut)
        if (auto* icon = r ? r->getComponent<ClassIconButSliderShop>() : nullptr)
            if (icon->numIcon == curNumIcon) {
                found = r.get();
                break;
            }
    currentIcon = found;
    // When no icon carries the remembered number, found is null: the panel stays where it is and
    // the stored number is left alone.
    moveToTarget(found, false);
    n = 0;
}

// Shifts the panel so that the target lands on world x 0. With the panel at 2 and the icon at 5
// the panel goes to -3, which carries the icon 5 to the left, to 0. Height and depth are kept.
void ClassShopScroll::moveToTarget(engine::GameObject* target, bool isWithMove) {
    engine::GameObject* panel = movePanel.get();
    if (!target || !panel) return;
    currentIcon = target;
    const engine::Vec3 p = panel->position();
    targetMovePanelPos = {p.x - target->position().x, p.y, p.z};
    if (isWithMove) {
        engine::TweenOptions o;
        o.time = kSnapTime;
        o.completeTarget = gameObject();
        o.completeMessage = "stopTween";
        engine::tween::moveTo(panel, targetMovePanelPos, o);
    } else {
        panel->setPosition(targetMovePanelPos);
    }
    // Stored at once rather than when the tween ends, so leaving the shop in mid-glide still
    // remembers this icon.
    if (auto* icon = target->getComponent<ClassIconButSliderShop>())
        engine::prefs().setInt(nameOpenMode, icon->numIcon);
}

engine::Vec2 ClassShopScroll::pointerWorld() const {
    const std::optional<engine::Vec3> p = engine::Input::pointerWorld();
    return p && engine::Input::get() ? p->xy() : engine::Vec2{0, 0};
}

void ClassShopScroll::onMouseDown() {
    if (IsLockMove) return;
    engine::GameObject* panel = movePanel.get();
    if (!panel) return;
    isDown = true;
    IsWasMove = false;
    // A snap still under way would go on moving the panel against the finger.
    engine::tween::stopAll(panel);
    downMousePos = {pointerWorld().x, 0, 0};
    startPanelPos = panel->position();
    lastPanelPos = startPanelPos;
}

void ClassShopScroll::onMouseOver() {
    engine::GameObject* panel = movePanel.get();
    if (!isDown || IsLockMove || !panel) return;
    const float x = pointerWorld().x;
    // Keeps the position from before this move, so at release the difference to the panel's
    // position gives the direction of the last movement.
    lastPanelPos = panel->position();
    // Measured from the press, not from the previous call, so errors do not add up. Pressed at x 1
    // with the panel at -3, a pointer at 0.5 puts the panel at -3.5; that offset of 0.5 exceeds
    // 0.2 and counts as a drag, even if the finger then returns.
    panel->setPosition({x - downMousePos.x + startPanelPos.x, startPanelPos.y, startPanelPos.z});
    if (std::fabs(x - downMousePos.x) > kDragForMove) IsWasMove = true;
}

void ClassShopScroll::onMouseUp() {
    const bool wasDown = isDown;
    // Cleared ahead of the lock check, so a lock set during a drag cannot leave the panel
    // following the pointer once it is lifted.
    isDown = false;
    if (IsLockMove) return;
    engine::GameObject* panel = movePanel.get();
    if (!panel) return;
    // The icons have no colliders of their own (the whole shop takes the drag), so the
    // release is handed to the icon under the finger; the icon itself ignores a drag.
    if (wasDown) {
        const engine::Vec2 at = pointerWorld();
        for (auto& r : arrSliderBut)
            if (r && r->activeInHierarchy() && std::fabs(r->position().x - at.x) < kIconHalfWidth &&
                std::fabs(r->position().y - at.y) < kIconHalfHeight) {
                if (auto* icon = r->getComponent<ClassIconButSliderShop>())
                    icon->onPointerReleased();
                break;
            }
    }
    // The centre is world x 0, so the icon with the smallest absolute x is the one to snap to.
    engine::GameObject* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (auto& r : arrSliderBut)
        if (r && std::fabs(r->position().x) < best) {
            best = std::fabs(r->position().x);
            nearest = r.get();
        }
    if (!nearest) return;
    const float d = panel->position().x - lastPanelPos.x;
    // A short flick leaves the current icon nearest, yet should still turn the page. The last
    // movement decides: leftward (d below 0) takes icon 3 to 4, rightward to 2. A longer drag that
    // brought another icon nearest skips this.
    if (IsWasMove && nearest == currentIcon.get() && d != 0) {
        auto* cur = nearest->getComponent<ClassIconButSliderShop>();
        const int count = static_cast<int>(arrSliderBut.size());
        int want = cur ? cur->numIcon + (d < 0 ? 1 : -1) : 0;
        // Keeps the number within 1 and the icon count, so a flick past either end returns to the
        // end icon. This relies on the icons being numbered from 1 without gaps.
        want = want < 1 ? 1 : (want > count ? count : want);
        for (auto& r : arrSliderBut)
            if (auto* icon = r ? r->getComponent<ClassIconButSliderShop>() : nullptr)
                if (icon->numIcon == want) {
                    nearest = r.get();
                    break;
                }
    }
    moveToTarget(nearest, true);
}

void ClassIconButSliderShop::awake() {
    // The call is virtual, so the message reaches the override of the derived icon.
    onMessage("onPointerReleased", [this] { onPointerReleased(); });
}

void ClassIconButCoins::awake() {
    ClassIconButSliderShop::awake();
    onMessage("restorePrice", [this] { restorePrice(); });
}

namespace {
// A world text as wide as `width` world units at most: a long translation is set smaller.
void fitWidth(engine::TextRenderer* t, float width) {
    if (!t || t->text.empty()) return;
    const float w = engine::text::measure(t->text, t->font, t->fontSize, 0).x * t->characterSize;
    if (w > width)
        t->fontSize = std::max(1, static_cast<int>(static_cast<float>(t->fontSize) * width / w));
}
} // namespace

void ClassIconButCoins::start() {
    if (auto* t = textName.get()) {
        t->text = ClassLocalizeText::GetText(nameLabel);
        fitWidth(t, kTextWidth);
    }
    const std::string amount = "+" + std::to_string(ClassAdsReward::kCoinsForVideo);
    for (auto* t : {textAmount.get(), textAmountBlack.get()})
        if (t) t->text = amount;
    restorePrice();
}

void ClassIconButCoins::restorePrice() {
    if (auto* t = textPrice.get()) {
        t->text = ClassLocalizeText::GetText(namePrice);
        fitWidth(t, kTextWidth);
    }
}

void ClassIconButCoins::onPointerReleased() {
    if (ClassShopScroll::IsWasMove) return;
    auto* shop = ClassShopScroll::ShopScroll.get();
    if (shop) shop->clickOnIconSlider();
    if (ClassAdsReward::IsAdsReadyToShow) {
        if (shop) shop->clickSeeAds();
        return;
    }
    engine::TweenOptions o;
    o.time = 0.4f;
    o.realTime = true;
    engine::tween::punchScale(gameObject(), {0.12f, 0.12f, 0}, o);
    if (auto* t = textPrice.get()) {
        t->text = ClassLocalizeText::GetText(kLoading);
        fitWidth(t, kTextWidth);
    }
    cancelInvoke("restorePrice");
    invoke("restorePrice", kBusySeconds);
}

void ClassBuyCoins::start() {
    // Fills the label right away, since the callback only runs on a later change.
    updateCoints(nullptr);
    NotificationCenter::getI().addCallback(
        ClassCoins::CHANGE_COUNT_COINS,
        NotificationCenter::callback(this, &ClassBuyCoins::updateCoints));
}

void ClassBuyCoins::onDestroy() {
    // The callback is built from the same object and method as in start, so that it matches the
    // registered one; left in place, it would point to a destroyed component.
    NotificationCenter::getI().removeCallback(
        ClassCoins::CHANGE_COUNT_COINS,
        NotificationCenter::callback(this, &ClassBuyCoins::updateCoints));
}

void ClassBuyCoins::updateCoints(engine::Object*) {
    if (auto* l = countCoins.get()) l->text = std::to_string(ClassCoins::Instance()->getCoins());
}

void ClassShopCanvasMenu::awake() {
    onMessage("onClickMenu", [this] { onClickMenu(); });
}

void ClassShopCanvasMenu::onClickMenu() {
    if (auto* s = ClassShopScroll::ShopScroll.get()) s->clickOnIconBut();
    AutoFade::LoadLevel(AutoFade::NameLastLevel, 0.3f, 0.3f, engine::Color::black());
}
