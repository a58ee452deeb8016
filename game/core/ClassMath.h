#pragma once
// Points along a segment in the plane (z is ignored and comes back 0).
#include <vector>

#include "engine/core/Math.h"

class ClassMath {
public:
    // The point `distance` world units from `start` towards `end`; `start` itself when the
    // distance is 0 or the segment has no length.
    static engine::Vec3 getPointOnSegment(engine::Vec3 start, engine::Vec3 end, float distance);
    // Points from `start` every `step` hundredths of a world unit, short of `end`.
    static std::vector<engine::Vec3> getArrPointsOnSegment(engine::Vec3 start, engine::Vec3 end,
                                                           float step);
};
