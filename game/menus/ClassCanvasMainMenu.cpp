#include "game/menus/ClassCanvasMainMenu.h"

#include "engine/audio/Audio.h"
#include "engine/content/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/input/Device.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/store/Prefs.h"
#include "engine/ui/UI.h"
#include "game/checks/LevelRoles.h"
#include "game/core/AutoFade.h"
#include "game/core/ClassFlags.h"
#include "game/core/ClassGameManager.h"
#include "game/core/ClassLevelController.h"
#include "game/eggs/Egg.h"
#include "game/menus/ClassLinks.h"
#include "game/menus/ClassSliderYesNoMain.h"
#include "game/menus/UiSounds.h"
#include "game/progress/StoreKeys.h"
#include "game/services/ClassAchievements.h"
#include "game/text_sound/ClassButMusic.h"
#include "game/text_sound/ClassButSound.h"
#include "game/text_sound/ClassLocalizeText.h"

TD_COMPONENT(ClassPreloader, Component) {
    f.field("textDebug", &ClassPreloader::textDebug);
}
TD_COMPONENT(ClassCanvasMainMenu, Component) {
    f.field("textSmashEggs", &ClassCanvasMainMenu::textSmashEggs);
    f.field("textDebug", &ClassCanvasMainMenu::textDebug);
    f.field("NAME_WARDROBE_IN_MENU", &ClassCanvasMainMenu::NAME_WARDROBE_IN_MENU);
    f.field("soundButClick", &ClassCanvasMainMenu::soundButClick);
}
TD_COMPONENT(ClassOblMenu, Component) {}
TD_COMPONENT(ClassButtonPlay, ClassBaseAnimation) {}
TD_COMPONENT(ClassComingSoon, Component) {}
TD_COMPONENT(ClassBaseFonWithImage, Component) {}

engine::Ref<ClassCanvasMainMenu> ClassCanvasMainMenu::MainMenu;

namespace {
[[maybe_unused]] const bool isPreloader =
    levelcheck::addRole(levelcheck::Role::Preloader, [](const engine::GameObject& o) {
        return o.getComponent<ClassPreloader>() != nullptr;
    });
} // namespace

namespace {
// Shows or hides the label by the debug switch, then writes the text in either case. With replace
// the old text is lost; otherwise the new text is appended, so later steps can add lines to what
// is already there.
void showDebug(engine::UILabel* t, const std::string& add, bool replace) {
    if (!t) return;
    t->gameObject()->setActive(ClassFlags::IsShowDebug);
    t->text = replace ? add : t->text + add;
}
} // namespace

void ClassPreloader::awake() {
    // start schedules this message by name, so the two strings must stay equal.
    onMessage("startMenu", [this] { startMenu(); });
}

void ClassPreloader::start() {
    // TODO(services): the advertising service's set-up with the app identifier.
    ClassFlags::IsShowDebug = engine::prefs().getInt(ClassSliderSettingsKeys::SHOW_DEBUG) == 1;
    // Has to follow the loading of the switch, because showDebug takes the label's visibility from
    // it.
    showDebug(textDebug.get(), "ClassPreloader Start", true);
    invoke("startMenu", kTimeToMenu);
}

void ClassPreloader::startMenu() {
    AutoFade::LoadLevel("Menu", 0.5f, 0.5f, engine::Color::white());
}

void ClassCanvasMainMenu::awake() {
    // The back key is watched by the scene changer; a run that started here needs it too.
    AutoFade::Instance();
    // Published for other code to reach the current menu; onDestroy withdraws it.
    MainMenu = this;
    ui_sounds::orDefault(soundButClick, ui_sounds::kClick);
    ClassButSound::Init();
    ClassButMusic::Init();
    // Pairs each message name with the method that answers it. The lambda copies the member
    // pointer through f = fn, so it stays valid after the loop. A new button needs an entry here,
    // under the same name that its message uses.
    for (auto [name, fn] :
         std::initializer_list<std::pair<const char*, void (ClassCanvasMainMenu::*)()>>{
             {"onClickPlay", &ClassCanvasMainMenu::onClickPlay},
             {"onClickSettings", &ClassCanvasMainMenu::onClickSettings},
             {"onClickSocial", &ClassCanvasMainMenu::onClickSocial},
             {"onClickWardrobe", &ClassCanvasMainMenu::onClickWardrobe},
             {"onClickShop", &ClassCanvasMainMenu::onClickShop},
             {"onClickAchievements", &ClassCanvasMainMenu::onClickAchievements},
             {"onClickLeaderboard", &ClassCanvasMainMenu::onClickLeaderboard},
             {"onClickLogin", &ClassCanvasMainMenu::onClickLogin},
             {"onClickCredits", &ClassCanvasMainMenu::onClickCredits},
             {"onClickRate", &ClassCanvasMainMenu::onClickRate}})
        onMessage(name, [this, f = fn] { (this->*f)(); });
}

void ClassCanvasMainMenu::start() {
    // Entering the menu starts the reset count afresh.
    ClassLevelController::CountReset = 0;
    showDebug(textDebug.get(), "\nStart ", false);
    if (auto* t = textSmashEggs.get()) t->text = std::to_string(Egg::GetCountBroken());
    audioSoursClick = gameObject()->addComponent<engine::AudioSource>();
    // A stored current level of 0 is raised to 1; other values are left alone.
    auto& p = engine::prefs();
    if (p.getInt(ClassIconLevelKeys::NumCurrentLevel) == 0)
        p.setInt(ClassIconLevelKeys::NumCurrentLevel, 1);
}

void ClassCanvasMainMenu::update() {
    if (ClassGameManager::GetIsBackButtonHappenForSience()) askQuit();
}

// Quitting from one stray press of the back key loses the player's place; ask first.
void ClassCanvasMainMenu::askQuit() {
    ClassSliderYesNoMain::Show(ClassLocalizeText::GetText(kQuitQuestion));
    // The question is shown on each request, but the callback is added once. It stays registered
    // after a refusal, so the next question needs no second one, and the flag tells onDestroy that
    // there is something to remove.
    if (!isQuitAsked_) {
        NotificationCenter::getI().addCallback(
            ClassSliderYesNoEvents::CLICK_OK,
            NotificationCenter::callback(this, &ClassCanvasMainMenu::quitAnswer));
        isQuitAsked_ = true;
    }
}

void ClassCanvasMainMenu::quitAnswer(NotificationCenter::Arg) {
    engine::Device::quit();
}

// The callback is bound to this object, so it must be removed before the object goes; otherwise a
// later OK would call into a destroyed menu.
void ClassCanvasMainMenu::onDestroy() {
    if (isQuitAsked_)
        NotificationCenter::getI().removeCallback(
            ClassSliderYesNoEvents::CLICK_OK,
            NotificationCenter::callback(this, &ClassCanvasMainMenu::quitAnswer));
    // A newer menu may already have taken the reference, and then it must be kept.
    if (MainMenu.get() == this) MainMenu.reset();
}

void ClassCanvasMainMenu::click() {
    ui_sounds::play(audioSoursClick.get(), soundButClick, 1);
}

void ClassCanvasMainMenu::onClickPlay() {
    click();
    AutoFade::LoadLevel("Selector", 0, 0, engine::Color::black());
}

void ClassCanvasMainMenu::onClickSettings() {
    click();
    engine::instantiate("sliderSettings");
}

void ClassCanvasMainMenu::onClickSocial() {
    click();
    engine::instantiate("sliderSocial");
}

void ClassCanvasMainMenu::onClickWardrobe() {
    click();
    ClassLevelController::SHOP_WARDROBE();
}

void ClassCanvasMainMenu::onClickShop() {
    click();
    ClassLevelController::SHOP_COINTS();
}

void ClassCanvasMainMenu::onClickAchievements() {
    // Checked before the click sound, so without a sign-in the button stays silent and does
    // nothing.
    if (!ClassAchievements::IsSignedIn()) return;
    click();
    ClassAchievements::ShowAchievements();
}

void ClassCanvasMainMenu::onClickLeaderboard() {
    if (!ClassAchievements::IsSignedIn()) return;
    click();
    ClassAchievements::ShowLeaderboard();
}

void ClassCanvasMainMenu::onClickLogin() {
    click();
}

void ClassCanvasMainMenu::onClickCredits() {
    click();
    engine::instantiate("sliderCredits");
}

void ClassCanvasMainMenu::onClickRate() {
    click();
    engine::instantiate("sliderRate");
}

void ClassButtonPlay::start() {
    ClassBaseAnimation::start();
    playAnimate();
}

void ClassOblMenu::start() {
    // The scene's own x is the point the picture jumps back to after a full drift.
    startPosX = gameObject()->position().x;
}

void ClassOblMenu::update() {
    engine::Vec3 p = gameObject()->position();
    p.x += kStep;
    // From a start at x = 0, steps of -0.005 reach -9.33 after about 1866 frames, and the picture
    // jumps back to 0. The jump goes unseen only if the picture repeats over that distance.
    if (p.x <= kWrapX) p.x = startPosX;
    gameObject()->setPosition(p);
}

void ClassComingSoon::awake() {
    onMessage("back", [this] { back(); });
}

void ClassComingSoon::start() {
    // The timer leads back to the selector even if the player does nothing; update lets a tap or
    // the back key do it sooner.
    invoke("back", kTimeShown);
}

void ClassComingSoon::update() {
    if (engine::Input::mouseButtonDown() || ClassGameManager::GetIsBackButtonHappenForSience())
        back();
}

void ClassComingSoon::back() {
    AutoFade::LoadLevel("Selector");
}

void ClassBaseFonWithImage::start() {
    // A 2400 by 1080 screen has an aspect of 2.22 and gets the picture 1.09 times larger; 1920 by
    // 1080, at 1.78, keeps the scene's scale, as does exactly 2. The check runs once, so a later
    // change of the window has no effect.
    if (engine::Screen::aspect() > kWideAspect)
        gameObject()->setLocalScale(gameObject()->localScale() * kWideScale);
}
