#include "game/disasters/ClassWaterDisaster.h"

#include "engine/core/Fields.h"

TD_COMPONENT(ClassWaterDisaster, ClassBaseGameObject) {}

engine::Ref<ClassWaterDisaster> ClassWaterDisaster::WaterDisaster;
bool ClassWaterDisaster::IsWaterInAction = false;
float ClassWaterDisaster::curUpYWater = ClassWaterDisaster::kNoWater;
