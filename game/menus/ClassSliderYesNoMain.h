#pragma once
// The one yes/no dialog. So far only `Show`, which makes the dialog from its template and
// keeps what it was asked to show; the panel's buttons and layout come with the dialogs' work.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class ClassSliderYesNoMain {
public:
    struct Request {
        std::string text;
        bool isShowOk = true;
        bool isShowClose = true;
        bool isStartWithMove = true;
        int timeWaitToClose = 0;
        int fontSize = 30;
    };
    static engine::Ref<engine::GameObject> SliderYesNoMain;
    static Request LastRequest;
    static int CountShown;

    static void Show(const std::string& text, bool isShowOk = true, bool isShowClose = true,
                     bool isStartWithMove = true, int timeWaitToClose = 0, int fontSize = 30);
};
