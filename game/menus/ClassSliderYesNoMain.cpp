/*
 * Keeps at most one live dialog behind static calls. Show creates or reuses the root, passes the
 * text and buttons to the panel found below it, and can start a real-time countdown that ends in
 * Close. The panel then goes through the base slider's steps, and a close that comes before it has
 * reached the centre is remembered and carried out on arrival. Answers go out through the
 * notification center.
 */
#include "game/menus/ClassSliderYesNoMain.h"

#include "engine/content/Instantiate.h"
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/ui/UI.h"
#include "game/core/NotificationCenter.h"
#include "game/shop/ClassShopScroll.h"

TD_COMPONENT(ClassSliderYesNo, ClassBaseMenuSlider) {
    f.field("textFon", &ClassSliderYesNo::textFon);
    f.field("textMain", &ClassSliderYesNo::textMain);
    f.field("butOk", &ClassSliderYesNo::butOk);
    f.field("butClose", &ClassSliderYesNo::butClose);
    f.field("isStartWithMove", &ClassSliderYesNo::isStartWithMove);
}
TD_COMPONENT(ClassSliderYesNoMain, Component) {}

engine::Ref<engine::GameObject> ClassSliderYesNoMain::SliderYesNoMain;
ClassSliderYesNoMain::Request ClassSliderYesNoMain::LastRequest;
int ClassSliderYesNoMain::CountShown = 0;

namespace {
constexpr const char* kPanelPath = "Canvas/PanelMove";

// Switches the drawing and the button component off but leaves the object active. Images are taken
// from the button's own object, labels from its children too; a null button is skipped.
void showButton(engine::UIButton* b, bool on) {
    if (!b) return;
    b->setEnabled(on);
    for (auto* img : b->gameObject()->getComponents<engine::UIImage>())
        img->setEnabled(on);
    for (auto* l : b->gameObject()->getComponentsInChildren<engine::UILabel>())
        l->setEnabled(on);
}
} // namespace

void ClassSliderYesNoMain::Show(const std::string& text, bool isShowOk, bool isShowClose,
                                bool isStartWithMove, int timeWaitToClose, int fontSize) {
    LastRequest = {text, isShowOk, isShowClose, isStartWithMove, timeWaitToClose, fontSize};
    ++CountShown;
    if (!SliderYesNoMain) SliderYesNoMain = engine::instantiate("sliderYesNo");
    engine::GameObject* root = SliderYesNoMain.get();
    if (!root) return;
    auto* main = root->getComponent<ClassSliderYesNoMain>();
    if (ClassSliderYesNo* p = main ? main->panel() : nullptr)
        p->setText(text, isShowOk, isShowClose, isStartWithMove, fontSize);
    if (main && timeWaitToClose > 0) {
        // A reused dialog may still have a countdown running. If it went on, a 5 second notice
        // shown 3 seconds into an earlier 5 second one would close after 2.
        if (main->autoClose_) main->stopRoutine(main->autoClose_);
        main->autoClose_ =
            main->startRoutine(main->closeAfter(static_cast<float>(timeWaitToClose)));
    }
}

engine::Routine ClassSliderYesNoMain::closeAfter(float seconds) {
    co_await engine::wait::realSeconds(seconds);
    // The handle is cleared before closing, so a later Show does not try to stop a routine that
    // has ended.
    autoClose_ = {};
    Close();
}

void ClassSliderYesNoMain::Close() {
    engine::GameObject* root = SliderYesNoMain.get();
    if (!root) return;
    auto* main = root->getComponent<ClassSliderYesNoMain>();
    if (ClassSliderYesNo* p = main ? main->panel() : nullptr) p->clickClose();
}

ClassSliderYesNo* ClassSliderYesNoMain::panel() const {
    engine::GameObject* p = gameObject()->find(kPanelPath);
    return p ? p->getComponent<ClassSliderYesNo>() : nullptr;
}

void ClassSliderYesNoMain::onDestroy() {
    if (SliderYesNoMain.get() == gameObject()) SliderYesNoMain.reset();
}

// --- the panel ------------------------------------------------------------------------

void ClassSliderYesNo::awake() {
    ClassBaseMenuSlider::awake();
    onMessage("clickOk", [this] { clickOk(); });
    onMessage("clickClose", [this] { clickClose(); });
}

void ClassSliderYesNo::start() {
    ClassBaseMenuSlider::start();
    // Holds the shop scroll still while the dialog is up; clickClose releases it once closing
    // really begins.
    ClassShopScroll::IsLockMove = true;
}

void ClassSliderYesNo::setText(const std::string& text, bool isShowOk, bool isShowClose,
                               bool startWithMove, int fontSize) {
    for (auto* l : {textFon.get(), textMain.get()}) {
        if (!l) continue;
        l->text = text;
        l->fontSize = fontSize;
    }
    showButton(butOk.get(), isShowOk);
    showButton(butClose.get(), isShowClose);
    isStartWithMove = startWithMove;
}

void ClassSliderYesNo::waitABit() {
    if (isStartWithMove) {
        ClassBaseMenuSlider::waitABit();
        return;
    }
    // Without the slide no tween will report arrival, so this does the base step's bookkeeping
    // itself and calls stopedInCenter directly. upPos is still recorded, because closing slides
    // the panel out to it.
    isWaitABitWas = true;
    SetPauseResumeGameToAll(true);
    engine::GameObject* o = gameObject();
    o->setLocalScale(startScale);
    upPos = o->localPosition();
    centerPos = {0, 0, upPos.z};
    o->setLocalPosition(centerPos);
    stopedInCenter();
}

void ClassSliderYesNo::stopedInCenter() {
    ClassBaseMenuSlider::stopedInCenter();
    if (isNeedClose) clickClose();
}

void ClassSliderYesNo::clickOk() {
    if (isStartClose || isNeedClose) return; // one answer per dialog
    playClick();
    // Posted before clickClose, so listeners hear CLICK_OK ahead of CLICK_CLOSE even when the
    // panel already stands in the centre.
    NotificationCenter::getI().postNotification(CLICK_OK, gameObject());
    clickClose();
}

void ClassSliderYesNo::clickClose() {
    if (!isStopedInCenterWas) {
        isNeedClose = true;
        return;
    }
    // The base has the same test, but its return would not stop the lines below from posting
    // CLICK_CLOSE a second time.
    if (isStartClose) return;
    ClassBaseMenuSlider::clickClose();
    NotificationCenter::getI().postNotification(CLICK_CLOSE, gameObject());
    ClassShopScroll::IsLockMove = false;
}
