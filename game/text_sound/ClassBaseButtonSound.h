#pragma once
// An on/off switch of the settings panel: shows its "on" or "off" picture, flips its switch
// when pressed, and keeps the state in the store under `idPrefs`. The music and effects
// switches say what on and off mean.
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/menus/ClassBaseButton.h"

class ClassBaseButtonSound : public ClassBaseButton {
public:
    static constexpr float kClickVolume = 1;

    void awake() override;
    void start() override;
    void onPointerDown() override;
    // Slot order.
    virtual void setOn() {}
    virtual void setOff() {}

    // Flips the switch. The first run, at start, only shows the stored state: the mixer was
    // already set from the store when the scene was made.
    void changeMode(bool isFirst = false);

    std::string idPrefs;
    engine::Ref<engine::GameObject> picOpen, picClose;
    int isMute = 0; // 1: off
    engine::ClipRef soundClick;
    engine::Ref<engine::AudioSource> audioSours;
};
