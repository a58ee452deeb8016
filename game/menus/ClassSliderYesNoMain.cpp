#include "game/menus/ClassSliderYesNoMain.h"

#include "engine/content/Instantiate.h"

engine::Ref<engine::GameObject> ClassSliderYesNoMain::SliderYesNoMain;
ClassSliderYesNoMain::Request ClassSliderYesNoMain::LastRequest;
int ClassSliderYesNoMain::CountShown = 0;

void ClassSliderYesNoMain::Show(const std::string& text, bool isShowOk, bool isShowClose,
                                bool isStartWithMove, int timeWaitToClose, int fontSize) {
    LastRequest = {text, isShowOk, isShowClose, isStartWithMove, timeWaitToClose, fontSize};
    ++CountShown;
    // TODO(dialogs): hand the request to the dialog's panel once it exists.
    SliderYesNoMain = engine::instantiate("sliderYesNo");
}
