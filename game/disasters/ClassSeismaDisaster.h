#pragma once
// The earthquake icon: selected, the next press on a ground piece shakes that piece for its
// quake's length; the disaster is over when the quake ends or is cancelled. Only a landslide
// started meanwhile stops it.
#include "engine/core/Ref.h"
#include "game/disasters/ClassBaseIconDisaster.h"

class ClassGroundSeisma;

class ClassSeismaDisaster : public ClassBaseIconDisaster {
public:
    void start() override;
    void setActivate() override;
    void stop() override;
    void setDeactivateByStartedOtherDisaster(ClassBaseIconDisaster* classObjectStarted) override;
    void setDeactivate() override;
    void destroy() override;

    void startSeisma(NotificationCenter::Arg);
    void overSeisma(NotificationCenter::Arg);
    void removeListeners();

    engine::Ref<ClassGroundSeisma> groundSeisma;

    static constexpr int kTimeWork = 10;
};
