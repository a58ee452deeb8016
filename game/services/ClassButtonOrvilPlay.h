#pragma once
// Sign-in to the game service and the small service panel. The sign-in button reconnects by
// itself at start when the player signed in before and did not sign out; pressed while signed
// in it opens the panel at once. The panel offers the achievements view, the leaderboard view
// and sign-out.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/menus/ClassBaseButton.h"
#include "game/progress/ClassBaseMenuSlider.h"
#include "game/progress/StoreKeys.h"

namespace engine {
class UIButton;
}

class ClassButtonOrvilPlay : public ClassBaseButton, public ClassButtonOrvilPlayKeys {
public:
    static constexpr int kStepsBeforeSignIn = 19;
    static constexpr const char* kPanel = "sliderORV";

    void awake() override;
    void start() override;
    void clickSignIn(); // released over the button
    void gameCenterActivate();
    void gameCenterAutorisation();
    void successAutorisation();

    engine::Ref<engine::UIButton> butOwn;
    bool isAutomaticConnect = false;
    engine::Ref<engine::GameObject> slider;

private:
    engine::Routine waitThenSignIn();
    engine::RoutineHandle signing_;
};

class ClassSliderORV : public ClassBaseMenuSlider {
public:
    void awake() override;
    void start() override;
    void onClickAchievements();
    void onClickLeaderboard();
    std::vector<engine::Ref<engine::GameObject>> arrObjHideIfAndroid, arrObjHideIfIOS;
};

class ClassButtonOrvilOut : public ClassBaseButton {
public:
    void awake() override;
    void clickSignOut();
    engine::Ref<engine::UIButton> ownBut;
    engine::Ref<ClassBaseMenuSlider> slider;
};

// The service's logo with its name in the system language.
class ClassOrvilplayButton : public ClassBaseButton {
public:
    void start() override;
    engine::Ref<engine::GameObject> english, spanish, italian, french, chiene, portugal, korean,
        german, japanese, rus;
};

// A button that is usable only while signed in.
class ClassAutorisationButton : public engine::Component {
public:
    void update() override;
    engine::Ref<engine::UIButton> but;
};

// The other mobile platform's game-service button: hidden here.
class ClassAppstoreButton : public ClassBaseButton {
public:
    void start() override;
};
