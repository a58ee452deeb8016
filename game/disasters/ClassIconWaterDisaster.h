#pragma once
// The flood icon: selected, it shows the line the water will reach; armed on the release, any
// press lets the water in. The water rises to the middle of the screen, the icon closes and
// the water drains; the flood is over when it has drained. Pressing the running icon drains
// it at once. Other disasters started meanwhile leave the flood going.
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/disasters/ClassBaseIconDisaster.h"

class ClassIconWaterDisaster : public ClassBaseIconDisaster {
public:
    void start() override;
    void setActivate() override;
    void setStartDisaster(bool isStartTimer, int timeWork) override;
    void setDeactivateByStartedOtherDisaster(ClassBaseIconDisaster*) override {}
    void setDeactivate() override;
    void stop() override;
    void destroy() override;

    void startListenerMouseDownToStartDisaster(NotificationCenter::Arg);
    void mouseDownToStart(NotificationCenter::Arg);
    void waterHasMax(NotificationCenter::Arg);
    void waterHasOver(NotificationCenter::Arg);
    void startWater();
    void removeListeners();

    engine::TemplateRef waterLine;
    engine::TemplateRef water;
    engine::Ref<engine::GameObject> cloneWaterLine, cloneWater;
    bool isStartWater = false;

    static constexpr int kTimeWork = 10;

private:
    engine::Routine waitTestIsClickOnIcon();
    void destroyWaterLine();
};
