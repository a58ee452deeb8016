#pragma once
// The wardrobe panel of the shop: one carousel icon per costume. A costume is bought once with
// coins after a yes/no question and then owned for good; tapping an owned costume chooses it.
// The chosen costume's name is stored and every egg of every level wears it.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/NotificationCenter.h"
#include "game/progress/StoreKeys.h"
#include "game/shop/ClassShopScroll.h"

namespace engine {
class UILabel;
}

class ClassIconSliderWardrobe : public ClassIconButSliderShop, public ClassIconSliderWardrobeKeys {
public:
    static constexpr float kPicDown = 0.3f; // world units the picture drops once badges go

    // Every live costume icon.
    static inline std::vector<engine::Ref<ClassIconSliderWardrobe>> ArrIconSliderWardrobe;
    // The costume of icon number `numIcon` (1..8); "" for any other number.
    static std::string NameForIcon(int numIcon);

    void start() override;
    void onDestroy() override;
    void onPointerReleased() override;

    void buyWardrobe();
    void selectThis();
    void hideBuyButton();
    void okYesNo(NotificationCenter::Arg sender);
    void okYesNoNoMoney(NotificationCenter::Arg sender);
    void closeYesNo(NotificationCenter::Arg sender);

    std::string nameWardrobe;
    engine::Ref<engine::GameObject> galka, imabeBuy, imagePrice, imagePic;
    bool isSales = false;
    bool isHideBuyWas = false;
};

// The wardrobe panel itself; its icons report taps here.
class ClassSliderWardrobe : public engine::Component {
public:
    static inline engine::Ref<ClassSliderWardrobe> SliderWardrobe;
    void awake() override;
    void onDestroy() override;
    void clickIconWardrobe(ClassIconSliderWardrobe*) {}
    engine::Ref<engine::UILabel> textConnecting;
};

// A canvas whose menu button leads to the main menu.
class ClassWardRobeCanvasMenu : public engine::Component {
public:
    void awake() override;
    void onClickMenu();
};

// The "!" on a wardrobe button, shown until the wardrobe panel was first opened.
class ClassExclamationBtnWardrobe : public engine::Component, public ClassShopScrollKeys {
public:
    void start() override;
};
