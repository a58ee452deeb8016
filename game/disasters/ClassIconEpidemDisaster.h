#pragma once
// The epidemic icon: selected, a press on an egg shows that egg's infection range and the
// release on it infects it. One infection uses the icon up at once; the sneezing, bursting and
// spreading go on in the eggs.
#include "game/disasters/ClassBaseIconDisaster.h"

class ClassIconEpidemDisaster : public ClassBaseIconDisaster {
public:
    void start() override;
    void setActivate() override;
    void setStartDisaster(bool isStartTimer, int timeWork) override;
    void setDeactivateByStartedOtherDisaster(ClassBaseIconDisaster*) override {}
    void setDeactivate() override;
    void destroy() override;

    void eggMouseDown(NotificationCenter::Arg sender);
    void eggMouseUp(NotificationCenter::Arg sender);
    void eggEpidemSelected(NotificationCenter::Arg sender);
    void removeListeners();

    static constexpr int kTimeWork = 10;
    static constexpr float kVolumeInfect = 0.4f;
};
