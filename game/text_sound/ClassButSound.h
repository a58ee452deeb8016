#pragma once
// The sound-effects switch of the settings panel, and the effects' on/off state for the whole
// run, applied from the store whenever the menu or a level is made.
#include "game/progress/StoreKeys.h"
#include "game/text_sound/ClassBaseButtonSound.h"

class ClassButSound : public ClassBaseButtonSound, public ClassButSoundKeys {
public:
    static inline int IsMuteSound = 0; // 1: effects off
    // Reads the stored switch (default on) and applies it to the mixer.
    static void Init();

    void start() override;
    void setOn() override;
    void setOff() override;
};
