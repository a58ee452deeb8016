#pragma once
// The in-level HUD: the level number, the score, and the buttons pause, shop, video, skip and
// wardrobe. It opens the pause panel (also from the back key) and, when the level controller
// asks, the level-complete panel.
#include <string>

#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/ClassBaseGameObject.h"

namespace engine {
class AudioSource;
class UIButton;
class UILabel;
} // namespace engine

class ClassLevelMenu : public ClassBaseGameObject {
public:
    static engine::Ref<ClassLevelMenu> m_Instance;
    // The HUD; made from the template "levelMenu" when the scene has none.
    static ClassLevelMenu* Instance();

    static constexpr float kButtonFadeStep = 0.05f;
    static constexpr int kLastLevelWithoutShop = 2; // no shop, video or skip on the first levels

    void awake() override; // created
    void update() override;
    void destroy() override;

    void ShowNumLevel(int numLevel);
    // Opens the pause panel ("sliderPause") unless a pause or level-complete panel exists.
    static void ShowSliderPause();
    // One physics step later, makes the level-complete panel ("sliderCompleteLevel").
    void showSliderCompleteLevel();
    static void HideDisasterTimer();
    static void HideShowButton(engine::UIButton* but, bool valueIsShow);
    static void HideShowAllButtons(bool valueIsShow);

    void onClickPause();
    void onClickAds();
    void onClickSkip();
    void onClickWardrobe();
    void onClickShop();

    engine::Ref<engine::UIButton> butPause, butAds, butShop, butSkip, butSkipNoAds, butIconPromo;
    engine::Ref<engine::GameObject> objForHideIfRunTimer1, objForHideIfRunTimer2;
    engine::Ref<engine::UILabel> textLevel, textLevelBlack;
    engine::Ref<engine::UILabel> textTimerDisaster;
    engine::ClipRef soundClick;
    engine::Ref<engine::AudioSource> audioSours;

    engine::Ref<engine::GameObject> sliderCompleteLevel;
    bool isCompleteRequested = false;

private:
    engine::Routine setButtonsAfterStep();
    engine::Routine completeAfterStep();
    void playClick(float volume);
};
