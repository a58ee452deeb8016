#pragma once
// The level-complete panel: slides in after a win (or a skip) showing the score reached and
// the level's best; its next and restart buttons wait until it has arrived. The back key on
// it restarts the level.
#include "game/menus/ClassBaseAnimation.h"
#include "game/progress/ClassSliderPause.h"

namespace engine {
class UILabel;
class UIButton;
} // namespace engine

class ClassSliderCompleteLevel : public ClassSliderPause {
public:
    void awake() override;
    void start() override;
    void waitABit() override;
    void stopedInCenter() override;
    void update() override;
    void clickReset() override;

    void clickNextFromComplete();
    void onClickBrokenEggs();
    void clickSocialFromComplete();

    engine::Ref<engine::UILabel> currentText, bestText;
    engine::Ref<engine::GameObject> butReset, butNext, butSelector;
    engine::Ref<ClassBaseAnimation> eggxellent;
    engine::ClipRef soundFanfar;
    bool isAllowClickNext = false;
};

// An animated button of the level-complete panel, moved by the panel's animation events.
class ClassButInSliderComplete : public ClassBaseAnimation {};
