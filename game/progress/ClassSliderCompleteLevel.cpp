#include "game/progress/ClassSliderCompleteLevel.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/store/Prefs.h"
#include "engine/ui/UI.h"
#include "game/core/ClassGameManager.h"
#include "game/core/ClassLevelController.h"
#include "game/menus/UiSounds.h"
#include "game/progress/ClassIconLevel.h"
#include "game/progress/ClassScores.h"
#include "game/services/ClassAchievements.h"

TD_COMPONENT(ClassSliderCompleteLevel, ClassSliderPause) {
    f.field("currentText", &ClassSliderCompleteLevel::currentText);
    f.field("bestText", &ClassSliderCompleteLevel::bestText);
    f.field("butReset", &ClassSliderCompleteLevel::butReset);
    f.field("butNext", &ClassSliderCompleteLevel::butNext);
    f.field("butSelector", &ClassSliderCompleteLevel::butSelector);
    f.field("eggxellent", &ClassSliderCompleteLevel::eggxellent);
    f.field("soundFanfar", &ClassSliderCompleteLevel::soundFanfar);
}

TD_COMPONENT(ClassButInSliderComplete, ClassBaseAnimation) {}

namespace {
// The limit is inclusive: levels 1 to 3 hide the coins, level 4 leaves them shown.
constexpr int kLastLevelWithoutCoins = 3; // the coin display stays hidden on the first levels

struct LevelAchievement {
    int level;
    const char* name;
};
// The level must match exactly: this panel on level 10 reports only BIT_10_LEVELS, and on level 11
// none of them.
constexpr LevelAchievement kLevelAchievements[] = {
    {10, ClassAchievements::BIT_10_LEVELS},
    {30, ClassAchievements::BIT_30_LEVELS},
    {50, ClassAchievements::BIT_50_LEVELS},
    {100, ClassAchievements::BIT_100_LEVELS},
};
} // namespace

void ClassSliderCompleteLevel::awake() {
    ClassSliderPause::awake();
    ui_sounds::orDefault(soundFanfar, ui_sounds::kFanfar);
    onMessage("clickNextFromComplete", [this] { clickNextFromComplete(); });
    onMessage("onClickBrokenEggs", [this] { onClickBrokenEggs(); });
    onMessage("clickSocialFromComplete", [this] { clickSocialFromComplete(); });
}

namespace {
// A number and its shadow copy, the label "textBlack" beside it, read the same.
void setWithShadow(engine::UILabel* t, const std::string& text) {
    if (!t) return;
    t->text = text;
    if (engine::GameObject* parent = t->gameObject()->parent())
        if (engine::GameObject* shadow = parent->find("textBlack"))
            if (auto* b = shadow->getComponent<engine::UILabel>()) b->text = text;
}
} // namespace

void ClassSliderCompleteLevel::start() {
    ClassSliderPause::start();
    // Those buttons stay still on this panel.
    for (auto* b : {butReset.get(), butNext.get(), butSelector.get()})
        if (b)
            if (auto* a = b->getComponent<engine::Animator>()) engine().destroy(a);
    const int n = ClassLevelController::NumLevel;
    setWithShadow(currentText.get(), std::to_string(ClassScores::Scores));
    setWithShadow(bestText.get(),
                  std::to_string(engine::prefs().getInt(ClassIconLevel::maxScoreLevelKey(n))));
    for (const auto& a : kLevelAchievements)
        if (a.level == n) ClassAchievements::MakeAchiByName(a.name);
    ClassAchievements::UpdateAchievementsAndLeaderboards();
}

void ClassSliderCompleteLevel::waitABit() {
    ClassSliderPause::waitABit();
    ui_sounds::play(audioSours.get(), soundFanfar, 1);
}

void ClassSliderCompleteLevel::stopedInCenter() {
    ClassSliderPause::stopedInCenter();
    // Must follow the base call, which has just switched the counter on.
    if (ClassLevelController::NumLevel <= kLastLevelWithoutCoins)
        if (engine::GameObject* c = coinsCounter.get()) c->setActive(false);
    if (auto* e = eggxellent.get()) e->playAnimate();
    isAllowClickNext = true;
}

void ClassSliderCompleteLevel::update() {
    ClassSliderPause::update();
    if (ClassGameManager::TestIfPressAndroidBackButton())
        if (auto* lc = ClassLevelController::LevelController.get()) lc->RESET();
}

// The base class binds the clickReset message to this virtual method, so a press during the
// slide-in lands here and is dropped before any sound or reset.
void ClassSliderCompleteLevel::clickReset() {
    if (!isAllowClickNext) return;
    ClassSliderPause::clickReset();
}

void ClassSliderCompleteLevel::clickNextFromComplete() {
    if (!isAllowClickNext) return;
    playClick();
    if (auto* lc = ClassLevelController::LevelController.get()) lc->NEXT_LEVEL_FROM_COMPLETE();
}

// A signed-out player gets neither the click sound nor the leaderboard.
void ClassSliderCompleteLevel::onClickBrokenEggs() {
    if (!ClassAchievements::IsSignedIn()) return;
    playClick();
    ClassAchievements::ShowLeaderboard();
}

void ClassSliderCompleteLevel::clickSocialFromComplete() {
    playClick();
}
