#pragma once
// The start-up scene's component, the main menu's canvas with its buttons, the drifting
// background of the menu, and the "coming soon" page of levels not built yet.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "game/core/NotificationCenter.h"
#include "game/menus/ClassBaseAnimation.h"

namespace engine {
class AudioSource;
class UILabel;
} // namespace engine

class ClassPreloader : public engine::Component {
public:
    static constexpr float kTimeToMenu = 1.0f;
    void awake() override;
    void start() override;
    void startMenu();
    engine::Ref<engine::UILabel> textDebug;
};

class ClassCanvasMainMenu : public engine::Component {
public:
    static engine::Ref<ClassCanvasMainMenu> MainMenu;
    static constexpr const char* kQuitQuestion = "Quit the game?";

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    void onClickPlay();
    void onClickSettings();
    void onClickSocial();
    void onClickWardrobe();
    void onClickShop();
    void onClickAchievements();
    void onClickLeaderboard();
    void onClickLogin();
    void onClickCredits();
    void onClickRate();

    engine::Ref<engine::UILabel> textSmashEggs, textDebug;
    std::string NAME_WARDROBE_IN_MENU;
    engine::ClipRef soundButClick;
    engine::Ref<engine::AudioSource> audioSoursClick;

private:
    void click();
    void askQuit();
    void quitAnswer(NotificationCenter::Arg);
    bool isQuitAsked_ = false;
};

class ClassOblMenu : public engine::Component {
public:
    static constexpr float kStep = -0.005f; // per frame
    static constexpr float kWrapX = -9.33f;
    void start() override;
    void update() override;
    float startPosX = 0;
};

// The main menu's Play button: its animation (a slow beat inviting the press) plays from
// the start.
class ClassButtonPlay : public ClassBaseAnimation {
public:
    void start() override;
};

// The page a level without its own scene opens: it says so, and a tap, the back key or a few
// seconds lead back to the selector.
class ClassComingSoon : public engine::Component {
public:
    static constexpr float kTimeShown = 3.0f;
    void awake() override;
    void start() override;
    void update() override;
    void back();
};

// A background picture, enlarged on very wide screens so no edge shows.
class ClassBaseFonWithImage : public engine::Component {
public:
    static constexpr float kWideAspect = 2.0f;
    static constexpr float kWideScale = 1.09f;
    void start() override;
};
