#pragma once
// The hive: slides down from the top edge, hands the icon's tuning to its bees (its children),
// sends them at an egg or home, and reports every physics step once it has no bee left.
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/ClassBaseGameObject.h"
#include "game/core/NotificationCenter.h"

class ClassBee;

class ClassUley : public ClassBaseGameObject {
public:
    static constexpr std::string_view COUNT_BEE_0 = "COUNT_BEE_0";

    void start() override;
    void fixedUpdate() override;
    void destroy() override;

    void startBeesFlyToAim(engine::GameObject* aim);
    void startBeesFlyToHome();

    std::vector<engine::Ref<ClassBee>> arrBees;
    float otskokBee = 45;
    float k_Forse = 1;
    int timeLiveInWater = 0;
    engine::Vec3 velocityUley;
    engine::Vec3 posEndUley;
    int idd = 0;
    static inline int NextIdd = 0;

    static constexpr float kEndHeight = 0.7f; // of the top, where the slide ends
    static constexpr float kSmoothTime = 0.3f;
    static constexpr float kSlideWait = 0.01f;
    static constexpr float kStartSpeed = 5;
    static constexpr float kSlideDone = 0.001f; // units and units per second

private:
    engine::Routine slide();
};
