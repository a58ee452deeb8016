#pragma once
// The music switch: its state for the whole run and how it is applied from the store.
#include "game/progress/StoreKeys.h"

class ClassButMusic : public ClassButMusicKeys {
public:
    static inline int IsMuteMusic = 0; // 1: music off
    // Reads the stored switch (default on) and applies it to the mixer.
    static void Init();
};
