#pragma once
// The large level number that greets the player: it rises away at the first disaster chosen,
// or after a while, fading as it goes. Level 1 never shows it. ClassShowNumLevel fills its
// labels.
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/ClassBaseGameObject.h"
#include "game/core/NotificationCenter.h"

namespace engine {
class UILabel;
}

class ClassNumLevel : public ClassBaseGameObject {
public:
    static constexpr int kStepsBeforeLeave = 150;
    static constexpr float kRise = 1.33f;     // the position's y is multiplied by this
    static constexpr float kLeaveSeconds = 2; // real time
    // It fades while it rises, gone before it reaches the disaster's name at the top.
    static constexpr float kFadeSeconds = 0.25f; // real time

    void awake() override;
    void start() override;
    void destroy() override;
    void startAlpha0(NotificationCenter::Arg);
    void stopedInCenter();

private:
    engine::Routine waitLeave();
    engine::Routine fadeOut();
    engine::RoutineHandle wait_;
    bool listening_ = false;
    bool leaving_ = false;
    void unlisten();
};

class ClassShowNumLevel : public engine::Component {
public:
    void start() override;
    engine::Ref<engine::UILabel> textLevel, textLevelBlack;
};
