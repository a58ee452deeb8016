#pragma once
// The music switch of the settings panel, and the music's on/off state for the whole run,
// applied from the store whenever the menu or a level is made.
#include "game/progress/StoreKeys.h"
#include "game/text_sound/ClassBaseButtonSound.h"

class ClassButMusic : public ClassBaseButtonSound, public ClassButMusicKeys {
public:
    static inline int IsMuteMusic = 0; // 1: music off
    // Reads the stored switch (default on) and applies it to the mixer.
    static void Init();

    void start() override;
    // Turning music on starts no track: the next one asked for does.
    void setOn() override;
    void setOff() override;
};
