#pragma once
// A self-contained fade for a scene that carries one: the panel tagged "AutoFadeAlternative"
// fades in from black when the scene starts and, when asked, to black before it loads a scene
// by build index directly (without AutoFade and without emptying the bus).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class UIImage;
}

class AutoFadeAlternative : public engine::Component {
public:
    static constexpr float kDefaultSpeed = 0.5f;

    void start() override;
    void update() override;
    void Generate(float SpeedOfFadeVoid, int LevelVoid);
    void Generate_Alternative(int LevelVoid);

    float SpeedOfFade = 0; // alpha units a second; 0 means 0.5
    int ToLevel = 0;
    bool ToEnd = false;
    bool FromStart = false;

    engine::Ref<engine::UIImage> MainBlackWhitePanel;
    float Timer = 0;

private:
    void apply();
    bool loadAsked_ = false;
};
