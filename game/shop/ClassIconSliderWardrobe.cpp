/*
 * Runs the costume cards of the wardrobe shop: showing their state, asking before a purchase,
 * taking the coins and saving the choice. A tap leads to buyWardrobe(), which selects an owned
 * costume directly or opens the yes/no dialog and subscribes to its events. The answer comes back
 * through NotificationCenter to okYesNo() or okYesNoNoMoney(), and closeYesNo() ends the
 * subscriptions. All cards share ArrIconSliderWardrobe, which lets one card clear the marks of the
 * others, while the chosen and bought costumes live in the prefs.
 */
#include "game/shop/ClassIconSliderWardrobe.h"

#include <algorithm>
#include <array>

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/render/TextRenderer.h"
#include "engine/store/Prefs.h"
#include "engine/ui/UI.h"
#include "game/core/AutoFade.h"
#include "game/menus/ClassSliderYesNoMain.h"
#include "game/progress/ClassCoins.h"
#include "game/services/ClassAchievements.h"
#include "game/text_sound/ClassLocalizeText.h"

TD_COMPONENT(ClassIconSliderWardrobe, ClassIconButSliderShop) {
    f.field("numIcon", &ClassIconSliderWardrobe::numIcon);
    f.field("realCost", &ClassIconSliderWardrobe::realCost);
}
TD_COMPONENT(ClassSliderWardrobe, Component) {
    f.field("textConnecting", &ClassSliderWardrobe::textConnecting);
}
TD_COMPONENT(ClassWardRobeCanvasMenu, Component) {}
TD_COMPONENT(ClassExclamationBtnWardrobe, Component) {}

namespace {
constexpr int kDialogFont = 30;
constexpr const char* kConfirm = "Confirm you\npurchase";
constexpr const char* kNoMoney = "Not enough\nmoney";
constexpr float kFade = 0.3f;

// A missing child is logged and returned as null; show() accepts that, so a card with a faulty
// layout still works.
engine::GameObject* childOf(engine::GameObject* o, const char* name) {
    engine::GameObject* c = o->find(name);
    if (!c) spdlog::error("wardrobe icon '{}': no child '{}'", o->name(), name);
    return c;
}
void show(engine::Ref<engine::GameObject>& o, bool on) {
    if (auto* g = o.get()) g->setActive(on);
}
} // namespace

std::string ClassIconSliderWardrobe::NameForIcon(int numIcon) {
    static constexpr std::array<const char*, 8> byIcon = {DEFAULT, CHRISMAS, WINTER,  VIKINGS,
                                                          KING,    NINJAS,   PIRATES, FASHION};
    // Icons count from 1, so 1 gives DEFAULT and 8 gives FASHION. 0, 9 and other numbers outside
    // the range give an empty name.
    if (numIcon < 1 || numIcon > static_cast<int>(byIcon.size())) return {};
    return byIcon[static_cast<size_t>(numIcon - 1)];
}

void ClassIconSliderWardrobe::start() {
    nameWardrobe = NameForIcon(numIcon);
    engine::GameObject* o = gameObject();
    galka = childOf(o, "picGalIconWardrobe");
    imabeBuy = childOf(o, "imageBuy");
    imagePrice = childOf(o, "imagePrice");
    imagePic = childOf(o, "Image");
    // The card's label holds its text key.
    if (auto* label = o->find("textName"))
        if (auto* t = label->getComponent<engine::TextRenderer>())
            t->text = ClassLocalizeText::GetText(t->text);
    // With nothing saved yet, the default costume counts as the chosen one.
    show(galka, engine::prefs().getString(NAME_WARDROBE, DEFAULT) == nameWardrobe);
    ArrIconSliderWardrobe.emplace_back(this);
    // A price of 0 counts as bought from the start, and hideBuyButton() then saves it as bought
    // too.
    if (engine::prefs().getInt(isBuyKey(nameWardrobe), 0) == 1 || realCost == 0) hideBuyButton();
}

void ClassIconSliderWardrobe::onDestroy() {
    // The bus holds callbacks bound to this card, so they must go before the card does.
    closeYesNo(nullptr);
    auto& a = ArrIconSliderWardrobe;
    // Also clears out references whose cards are already gone.
    a.erase(std::remove_if(a.begin(), a.end(), [this](auto& r) { return !r || r.get() == this; }),
            a.end());
}

void ClassIconSliderWardrobe::onPointerReleased() {
    if (auto* s = ClassSliderWardrobe::SliderWardrobe.get()) s->clickIconWardrobe(this);
    // Letting go after dragging the list is not a tap, so it must not open a purchase.
    if (!ClassShopScroll::IsWasMove) buyWardrobe();
}

void ClassIconSliderWardrobe::hideBuyButton() {
    show(imabeBuy, false);
    show(imagePrice, false);
    isSales = true;
    // hideBuyButton() runs at start and again on each selection, so the flag makes sure the
    // picture moves down only once. Free cards keep their picture where it is.
    if (!isHideBuyWas && realCost > 0) {
        isHideBuyWas = true;
        if (auto* p = imagePic.get()) {
            engine::Vec3 at = p->localPosition();
            at.y -= kPicDown;
            p->setLocalPosition(at);
        }
    }
    if (!nameWardrobe.empty()) engine::prefs().setInt(isBuyKey(nameWardrobe), 1);
}

void ClassIconSliderWardrobe::buyWardrobe() {
    if (isSales) {
        selectThis();
        return;
    }
    auto& bus = NotificationCenter::getI();
    // A second tap while the question is up must not subscribe twice.
    closeYesNo(nullptr);
    // Having exactly the price is enough: 100 coins buy a costume for 100. Only the text and the
    // OK handler depend on the result.
    const bool canPay = ClassCoins::Instance()->getCoins() >= realCost;
    ClassSliderYesNoMain::Show(ClassLocalizeText::GetText(canPay ? kConfirm : kNoMoney), true, true,
                               true, 0, kDialogFont);
    if (canPay)
        bus.addCallback(ClassSliderYesNoEvents::CLICK_OK,
                        NotificationCenter::callback(this, &ClassIconSliderWardrobe::okYesNo));
    else
        bus.addCallback(
            ClassSliderYesNoEvents::CLICK_OK,
            NotificationCenter::callback(this, &ClassIconSliderWardrobe::okYesNoNoMoney));
    bus.addCallback(ClassSliderYesNoEvents::CLICK_CLOSE,
                    NotificationCenter::callback(this, &ClassIconSliderWardrobe::closeYesNo));
}

void ClassIconSliderWardrobe::okYesNo(NotificationCenter::Arg) {
    // Asked once per question: the dialog's close follows, but a stray second OK must not
    // charge again.
    NotificationCenter::getI().removeCallback(
        ClassSliderYesNoEvents::CLICK_OK,
        NotificationCenter::callback(this, &ClassIconSliderWardrobe::okYesNo));
    // selectThis() also marks the costume as bought and saves that, so the next tap selects it
    // without a question or a charge.
    selectThis();
    ClassCoins::Instance()->dedCoins(realCost);
}

void ClassIconSliderWardrobe::okYesNoNoMoney(NotificationCenter::Arg) {
    if (auto* s = ClassShopScroll::ShopScroll.get()) s->clickCoints(true);
}

// Removes both possible OK handlers, so callers needn't know which question was asked. The
// argument isn't used, which lets buyWardrobe() and onDestroy() call it directly with nullptr.
void ClassIconSliderWardrobe::closeYesNo(NotificationCenter::Arg) {
    auto& bus = NotificationCenter::getI();
    bus.removeCallback(ClassSliderYesNoEvents::CLICK_OK,
                       NotificationCenter::callback(this, &ClassIconSliderWardrobe::okYesNo));
    bus.removeCallback(
        ClassSliderYesNoEvents::CLICK_OK,
        NotificationCenter::callback(this, &ClassIconSliderWardrobe::okYesNoNoMoney));
    bus.removeCallback(ClassSliderYesNoEvents::CLICK_CLOSE,
                       NotificationCenter::callback(this, &ClassIconSliderWardrobe::closeYesNo));
}

void ClassIconSliderWardrobe::selectThis() {
    // This card is in the list as well, so its own mark has to be shown after the loop.
    for (auto& r : ArrIconSliderWardrobe)
        if (auto* icon = r.get()) show(icon->galka, false);
    engine::prefs().setString(NAME_WARDROBE, nameWardrobe);
    show(galka, true);
    if (auto* s = ClassShopScroll::ShopScroll.get()) s->clickOnIconSlider();
    hideBuyButton();
    // Going back to the default costume doesn't count for the achievement.
    if (nameWardrobe != DEFAULT) ClassAchievements::MakeAchiByName(ClassAchievements::USE_WARDROBE);
}

void ClassSliderWardrobe::awake() {
    SliderWardrobe = this;
    if (auto* t = textConnecting.get()) t->text.clear();
}

void ClassSliderWardrobe::onDestroy() {
    // Clears the shared reference only if it still points here, so that a slider which has
    // replaced this one stays registered.
    if (SliderWardrobe.get() == this) SliderWardrobe.reset();
}

void ClassWardRobeCanvasMenu::awake() {
    onMessage("onClickMenu", [this] { onClickMenu(); });
}

void ClassWardRobeCanvasMenu::onClickMenu() {
    AutoFade::LoadLevel("Menu", kFade, kFade, engine::Color::black());
}

void ClassExclamationBtnWardrobe::start() {
    // Only reads the saved value: the exclamation mark stays visible until it has become 1, and is
    // hidden at each start from then on.
    if (engine::prefs().getInt(WARDROBE_SELECTED_WAS, 0) == 1) gameObject()->setActive(false);
}
