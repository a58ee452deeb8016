#pragma once
// The shop: two panels (coins and wardrobe), each a row of icons dragged sideways like a
// carousel that snaps one icon to the centre of the screen; two tabs switch panels. The open
// panel and each panel's centred icon are remembered across visits.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/progress/StoreKeys.h"

namespace engine {
class AudioSource;
class TextRenderer;
class UIButton;
class UILabel;
} // namespace engine

class ClassShopScroll : public engine::Component, public ClassShopScrollKeys {
public:
    static constexpr float kDragForMove = 0.2f; // world units: more is a drag, not a tap
    static constexpr float kSnapTime = 0.8f;    // seconds
    static constexpr int kSetUpSteps = 4;       // physics steps before the panel is read
    static constexpr float kTabInactiveScale = 1.0f;
    static constexpr float kTabActiveScale = 1.1f;
    static constexpr const char* kIconTag = "sliderButShop";
    static constexpr float kIconHalfWidth = 1.1f; // an icon's card, world units
    static constexpr float kIconHalfHeight = 1.4f;

    static inline engine::Ref<ClassShopScroll> ShopScroll;
    static inline bool IsWasMove = false;
    static inline bool IsLockMove = false;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;
    void onMouseDown() override;
    void onMouseOver() override;
    void onMouseUp() override;

    void clickCoints(bool isFromNotEnothMoney);
    void clickWardrobe();
    void clickSeeAds();
    void clickMenu();
    void clickOnIconSlider();
    void clickOnIconBut();
    void findNeedsIcon();
    void moveToTarget(engine::GameObject* target, bool isWithMove);

    engine::Ref<engine::GameObject> movePanelCoints, movePanelWardrobe, movePanel;
    engine::Ref<engine::UIButton> butCoints, butWardRobe;
    std::string nameOpenMode;
    int curNumIcon = 0;
    std::vector<engine::Ref<engine::GameObject>> arrSliderBut;
    engine::Ref<engine::GameObject> currentIcon;
    bool isDown = false;
    engine::Vec3 downMousePos, startPanelPos, lastPanelPos, targetMovePanelPos;
    engine::ClipRef soundClick, soundClickIcon;
    engine::Ref<engine::AudioSource> audioSours;
    engine::Ref<engine::UILabel> debugConsol;
    bool isWithSound = false;
    int n = 0;

private:
    void openPanel(const char* mode, engine::GameObject* panel, engine::GameObject* other,
                   engine::UIButton* tab, engine::UIButton* otherTab, int defaultIcon);
    engine::Routine setUp();
    engine::Vec2 pointerWorld() const;
};

// Base of every carousel icon (tagged "sliderButShop").
class ClassIconButSliderShop : public engine::Component {
public:
    void awake() override;
    virtual void onPointerReleased() {}
    int numIcon = 0;
    int realCost = 0;
};

// A card of the coins panel: it says what it gives (its label and "+1000" coins) and what it
// costs (a video, free), and a tap on it plays the rewarded video that pays those coins.
// While no video is ready the tap is answered at once: the card nods and its price reads
// "Loading..." for a moment.
class ClassIconButCoins : public ClassIconButSliderShop {
public:
    static constexpr float kBusySeconds = 2;
    static constexpr const char* kLoading = "Loading...";
    static constexpr float kTextWidth = 2.6f; // world units: the cards stand 3 apart

    void awake() override;
    void start() override;
    void onPointerReleased() override;

    std::string nameLabel; // text keys, localized when the card starts
    std::string namePrice;
    engine::Ref<engine::TextRenderer> textName, textAmount, textAmountBlack, textPrice;

private:
    void restorePrice();
};

// The coin counter: the balance, rewritten on every change.
class ClassBuyCoins : public engine::Component {
public:
    void start() override;
    void onDestroy() override;
    void updateCoints(engine::Object* arg);
    engine::Ref<engine::UILabel> countCoins;
};

// The shop's canvas: its menu button goes to the scene the shop was entered from.
class ClassShopCanvasMenu : public engine::Component {
public:
    void awake() override;
    void onClickMenu();
};

// Marks the coins panel's objects; no behaviour.
class ClassButCoins : public engine::Component {};
