#pragma once
// The ball lightning icon: half a second after it is selected a ball hovers at the top of the
// screen; the disaster starts at the ball's first pull and is over when the ball has exploded.
// Unselecting the icon withdraws a ball that has not exploded.
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/disasters/ClassBaseIconDisaster.h"

class ClassFireBall;

class ClassIconBallDisaster : public ClassBaseIconDisaster {
public:
    void start() override;
    void setActivate() override;
    void setDeactivateByStartedOtherDisaster(ClassBaseIconDisaster*) override {}
    void setDeactivate() override;
    void destroy() override;

    void createBall();
    void startBallToAim(NotificationCenter::Arg sender);
    void ballDestroyed(NotificationCenter::Arg sender);
    void removeListeners();

    engine::TemplateRef fireball;
    float kForce = 1;
    float kRadiusBlow = 1;
    engine::Ref<ClassFireBall> curBall;

    static constexpr float kDelayBall = 0.5f;
    static constexpr float kBallHeight = 0.75f; // of the screen's top
    static constexpr int kTimeWork = 10;

private:
    engine::Routine waitCreateBall();
    int selection_ = 0; // counts selections, so a stale wait places nothing
};
