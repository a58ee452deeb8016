#pragma once
// The one yes/no dialog, for questions and notices. `Show` makes it from the template
// "sliderYesNo" (or reuses the live one) and sets its text and buttons; callers hear the
// answer on the bus: "CLICK_OK" when OK is pressed, then "CLICK_CLOSE" as it starts closing.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/EventNames.h"
#include "game/progress/ClassBaseMenuSlider.h"

namespace engine {
class UILabel;
class UIButton;
class UIImage;
} // namespace engine

// The dialog's panel (on "Canvas/PanelMove" of the dialog).
class ClassSliderYesNo : public ClassBaseMenuSlider, public ClassSliderYesNoEvents {
public:
    void awake() override;
    void start() override;
    void waitABit() override;
    void stopedInCenter() override;
    void clickClose() override;
    void clickOk();
    void setText(const std::string& text, bool isShowOk, bool isShowClose, bool startWithMove,
                 int fontSize);

    engine::Ref<engine::UILabel> textFon, textMain;
    engine::Ref<engine::UIButton> butOk, butClose;
    bool isNeedClose = false;
    bool isStartWithMove = true;
};

// On the dialog's root.
class ClassSliderYesNoMain : public engine::Component {
public:
    struct Request {
        std::string text;
        bool isShowOk = true;
        bool isShowClose = true;
        bool isStartWithMove = true;
        int timeWaitToClose = 0;
        int fontSize = 30;
    };
    // The live dialog's root, or none.
    static engine::Ref<engine::GameObject> SliderYesNoMain;
    // What the last Show asked for, and how many Shows there were (diagnostics and tests).
    static Request LastRequest;
    static int CountShown;

    static void Show(const std::string& text, bool isShowOk = true, bool isShowClose = true,
                     bool isStartWithMove = true, int timeWaitToClose = 0, int fontSize = 30);
    // Closes the live dialog, if any.
    static void Close();

    void onDestroy() override;
    ClassSliderYesNo* panel() const;

private:
    engine::Routine closeAfter(float seconds);
    engine::RoutineHandle autoClose_;
};
