#pragma once
// The egg's side of the epidemic: the preview of the infection range while the player presses
// on the egg, the infection itself (an area placed around the egg, sneezing, then the burst),
// and the wait of a healthy egg that touched another egg's area before it falls ill too.
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/EventNames.h"
#include "game/eggs/ClassEggAnimation.h"

namespace engine {
class Collider;
}
class ClassEpidemArea;

class EggEpidem : public ClassEggAnimation, public EggEpidemEvents {
public:
    // Physics steps of the sneezing routine, counted from the infection (its first pass is 1).
    static constexpr int kChihAt = 85, kChihStopAt = 131, kChihDoubleAt = 201,
                         kChihDoubleStopAt = 229, kChihDoubleAgainAt = 271, kBurstAt = 285;

    EggEpidem();

    void update() override; // frame step
    void destroy() override;

    void prepareEpidemDisaster();
    void removeAreaDist();
    void createAreaEpidemFromMouse();
    void zarazhaem();
    void setInEpidemArea(engine::Collider* myColider);
    void removeAreaEpidem();
    // The egg's visual centre: its skeleton's position, else its own.
    engine::Vec3 visualCentre() const;

    // Tunable.
    engine::TemplateRef areaEpidem;
    engine::TemplateRef distanceEpidem;
    engine::Ref<engine::GameObject> tSkelet;
    engine::Ref<engine::Collider> massCircle;
    engine::Ref<engine::Collider> biggestCircle;
    int timerBeforShowEpidemArea = 118;

    // Run-time.
    engine::Ref<ClassEpidemArea> cloneAreaEpidem;
    engine::Ref<engine::GameObject> cloneDistanceEpidem;
    bool isEpidemAction = false;
    bool isExistsDistanceArea = false;
    int timerWaitZarazaInArea = 0;
    int timerAnimEpidem = 0;

private:
    engine::Routine actionAnimEpidem();
    engine::Routine waitZarazaInArea();
};
