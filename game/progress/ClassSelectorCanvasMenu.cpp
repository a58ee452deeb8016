/*
 * Runs the level selector with three components. The screen component binds the buttons and sizes
 * the main camera from the screen's shape; the icon controller reads that size every frame and
 * switches icons on or off as the list moves; the clear-progress panel, made by its button, zeroes
 * the saved keys and reloads the scene.
 */
#include "game/progress/ClassSelectorCanvasMenu.h"

#include "engine/audio/Audio.h"
#include "engine/content/Instantiate.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/store/Prefs.h"
#include "game/core/AutoFade.h"
#include "game/core/ClassFlags.h"
#include "game/core/ClassGameManager.h"
#include "game/core/ClassLevelController.h"
#include "game/menus/ClassLinks.h"
#include "game/menus/UiSounds.h"
#include "game/progress/ClassCoins.h"
#include "game/progress/ClassIconLevel.h"
#include "game/services/ClassAchievements.h"
#include "game/services/ClassAdsReward.h"

TD_COMPONENT(ClassSelectorCanvasMenu, Component) {
    f.field("cameraStandartSize", &ClassSelectorCanvasMenu::cameraStandartSize);
    f.field("cameraMaxAndroidSize", &ClassSelectorCanvasMenu::cameraMaxAndroidSize);
    f.field("cameraiPadSize", &ClassSelectorCanvasMenu::cameraiPadSize);
    f.field("soundClick", &ClassSelectorCanvasMenu::soundClick);
}
TD_COMPONENT(ClassControllerIconLevelSelector, Component) {}
TD_COMPONENT(ClassSliderClearProgress, ClassBaseMenuSlider) {}

void ClassSelectorCanvasMenu::awake() {
    // The back key is watched by the scene changer; a run that started here needs it too.
    AutoFade::Instance();
    ui_sounds::orDefault(soundClick, ui_sounds::kClick);
    onMessage("onClickCoins", [this] { onClickCoins(); });
    onMessage("onClickMenu", [this] { onClickMenu(); });
    onMessage("onClickRate", [this] { onClickRate(); });
    onMessage("onClickBrokenEggs", [this] { onClickBrokenEggs(); });
    onMessage("clickSeeAds", [this] { clickSeeAds(); });
    onMessage("onClickClearProgress", [this] { onClickClearProgress(); });
}

float ClassSelectorCanvasMenu::CameraSizeFor(float aspect, float standart, float maxAndroid,
                                             float iPad) {
    // The limits are tested from the widest down. A 2.0 screen gets maxAndroid, 1920 by 1080 is
    // about 1.778 and falls just short of 1.78, so it gets standart, and 1024 by 768 is about
    // 1.333 and gets iPad.
    if (aspect >= kAspectMaxAndroid) return maxAndroid;
    if (aspect >= kAspectStandart) return standart;
    return iPad;
}

void ClassSelectorCanvasMenu::start() {
    ClassLevelController::CountReset = 0;
    audioSours = gameObject()->addComponent<engine::AudioSource>();
    if (auto* cam = engine::Camera::main())
        cam->orthographicSize = CameraSizeFor(engine::Screen::aspect(), cameraStandartSize,
                                              cameraMaxAndroidSize, cameraiPadSize);
    if (auto* ads = ClassAdsReward::Instance()) ads->init();
}

void ClassSelectorCanvasMenu::update() {
    // The scene remembered here is often the level just played; back leads to the menu.
    if (ClassGameManager::GetIsBackButtonHappenForSience()) AutoFade::LoadLevel("Menu");
}

void ClassSelectorCanvasMenu::click() {
    ui_sounds::play(audioSours.get(), soundClick, 1);
}

void ClassSelectorCanvasMenu::onClickCoins() {
    click();
    ClassLevelController::SHOP_COINTS();
}

void ClassSelectorCanvasMenu::onClickMenu() {
    click();
    AutoFade::LoadLevel("Menu");
}

void ClassSelectorCanvasMenu::onClickRate() {
    click();
    ClassLinks::clickRate();
}

void ClassSelectorCanvasMenu::onClickBrokenEggs() {
    // A tap while signed out returns before the click sound, so it passes silently.
    if (!ClassAchievements::IsSignedIn()) return;
    click();
    ClassAchievements::ShowLeaderboard();
}

void ClassSelectorCanvasMenu::clickSeeAds() {
    click();
    if (auto* ads = ClassAdsReward::Instance()) ads->ShowVideoAd(false);
}

void ClassSelectorCanvasMenu::onClickClearProgress() {
    engine::instantiate("sliderClearProgress");
}

void ClassControllerIconLevelSelector::start() {
    measure();
}

// The selector's screen sizes the camera when it starts, which may come after this.
void ClassControllerIconLevelSelector::measure() {
    // With no main camera the last value stays. At the initial 0, every icon not exactly at height
    // 0 counts as outside.
    if (auto* cam = engine::Camera::main()) halfHeight = cam->orthographicSize;
}

// Compares the pointers in order, so a replaced or reordered icon forces a new reading even when
// the count is the same. It runs before the rows are used, so an icon that has left ArrIL is
// dropped before its old pointer is followed.
bool ClassControllerIconLevelSelector::sameIcons() const {
    const auto& icons = ClassIconLevel::ArrIL;
    if (icons.size() != rows_.size()) return false;
    for (size_t k = 0; k < icons.size(); ++k)
        if (icons[k] != rows_[k].icon) return false;
    return true;
}

void ClassControllerIconLevelSelector::readRows() {
    rows_.clear();
    rows_.reserve(ClassIconLevel::ArrIL.size());
    for (ClassIconLevel* i : ClassIconLevel::ArrIL) {
        engine::GameObject* o = i->gameObject();
        // The current active state is stored as the starting value, so the first comparison in
        // update is against what the icon really shows. An offset changed later goes unnoticed
        // until the rows are read again.
        rows_.push_back({i, o->parent(), o->localPosition().xy(), o->activeSelf()});
    }
}

void ClassControllerIconLevelSelector::update() {
    measure();
    if (!sameIcons()) readRows();
    // The parents' transforms as a point and two axes: every icon's height from its offset.
    const engine::GameObject* parent = nullptr;
    // These values describe an unmoved, unscaled parent. They suit leading rows without a parent,
    // whose null equals the initial one and skips the reading below.
    float y0 = 0, yx = 0, yy = 1;
    for (Row& r : rows_) {
        // Neighbouring rows with the same parent share one reading, so the transform is read again
        // only where the parent changes.
        if (r.parent != parent) {
            parent = r.parent;
            if (parent) {
                y0 = parent->transformPoint({0, 0}).y;
                yx = parent->transformPoint({1, 0}).y - y0;
                yy = parent->transformPoint({0, 1}).y - y0;
            } else {
                y0 = yx = 0;
                yy = 1;
            }
        }
        // For a parent at height 10 with scale 2 and no rotation, y0 is 10, yx is 0 and yy is 2,
        // so an icon at local y -3 lies at 4. yx matters only when the parent is turned.
        const float y = y0 + yx * r.local.x + yy * r.local.y;
        // The band is centred on world height 0 and tests the icon's position, not its size. An
        // icon exactly on the edge stays on.
        const bool on = !(y > halfHeight || y < -halfHeight);
        if (on == r.on) continue;
        r.on = on;
        engine::GameObject* o = r.icon->gameObject();
        // Other code may have switched the icon since r.on was stored, so the real state is
        // checked before it is set.
        if (o->activeSelf() != on) o->setActive(on);
    }
}

void ClassSliderClearProgress::awake() {
    ClassBaseMenuSlider::awake();
    onMessage("clickOk", [this] { clickOk(); });
    onMessage("clickClose", [this] { clickClose(); });
}

void ClassSliderClearProgress::ClearProgress() {
    auto& p = engine::prefs();
    using K = ClassIconLevelKeys;
    // Keys are set to 0 rather than removed: five for each level from 1 to 300, which makes 1500
    // writes.
    for (int n = 1; n <= kLevelsCleared; ++n)
        for (const char* prefix :
             {K::OpenLevel, K::PassedLevel, K::ScoreLevel, K::MaxScoreLevel, K::NoSkipLevel})
            p.setInt(store_keys::perLevel(prefix, n), 0);
    // There is no cross-promotion component in this game, so it has no counters to reset.
    p.setInt(ClassCoins::SAVE_COINS, 0);
    // The stored amount is zeroed even when there is no ClassCoins object; a live one has to be
    // told as well.
    if (auto* c = ClassCoins::Instance()) c->setCoins(0);
    for (const char* costume : ClassIconSliderWardrobeKeys::Costumes)
        p.setInt(ClassIconSliderWardrobeKeys::isBuyKey(costume), 0);
    for (const char* key :
         {EggKeys::COUNT_BROKEN_EGGS, ClassAchievementsKeys::USE_EPIDEMIC,
          ClassAchievementsKeys::USE_FLOOD, ClassAchievementsKeys::USE_LANDSLIDE,
          ClassAchievementsKeys::USE_SWARM, ClassAchievementsKeys::USE_WIND, K::IsStoryWas,
          K::NumLevelReadyForOpen, "IS_WAS_FIRST_RESET", ClassSliderSettingsKeys::SHOW_DEBUG,
          ClassShopScrollKeys::WARDROBE_SELECTED_WAS,
          ClassButtonOrvilPlayKeys::OrvilPlayWasAutorize})
        p.setInt(key, 0);
    // This flag is a variable in memory, so zeroing the stored keys does not reset it.
    ClassFlags::IsOpenAllLevels = false;
}

void ClassSliderClearProgress::clickOk() {
    playClick();
    // Must precede the reload, since the icons read the saved progress when they start.
    ClearProgress();
    AutoFade::LoadLevel("Selector");
}
