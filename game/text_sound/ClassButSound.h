#pragma once
// The sound-effects switch: its state for the whole run and how it is applied from the store.
#include "game/progress/StoreKeys.h"

class ClassButSound : public ClassButSoundKeys {
public:
    static inline int IsMuteSound = 0; // 1: effects off
    // Reads the stored switch (default on) and applies it to the mixer.
    static void Init();
};
