#pragma once
// The bee icon: selected, a hive slides down; the egg the player presses next is the swarm's
// aim, and when it dies the bees turn to the nearest living egg. The countdown, the last egg or
// a press on the icon calls them home; the swarm is over once the hive has no bee left.
#include "engine/core/Fields.h"
#include "game/disasters/ClassBaseIconDisaster.h"

class ClassIconBeeDisaster : public ClassBaseIconDisaster {
public:
    void start() override;
    void setActivate() override;
    void setStartDisaster(bool isStartTimer, int timeWork) override;
    void setDeactivate() override;
    void setDeactivateByStartedOtherDisaster(ClassBaseIconDisaster*) override {}
    void stop() override;
    void timerOver() override;
    void destroy() override;

    void startSwarmToAim(NotificationCenter::Arg egg);
    void eggHasDied(NotificationCenter::Arg egg);
    void removeEmptyUley(NotificationCenter::Arg uley);
    engine::GameObject* getNeastEgg(engine::Vec3 curAimPos);

    engine::TemplateRef uley;
    int timerAction = 15;
    float otskokBee = 45;
    float k_Forse = 1;
    int timeLiveInWater = 0;
    engine::Ref<engine::GameObject> curUley;
    engine::Ref<engine::GameObject> curAimEgg;
    bool isUleyCreated = false;

    static constexpr float kTimerFactor = 1.15f;
    static constexpr float kSwarmVolume = 0.5f;
};
