#pragma once
// Cutting an outline across a straight gap: what lies on either side of the gap, as separate
// outlines (one side may fall apart into several). Pure geometry, in the outline's own space.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine::polygon {

// Parts smaller than this (square units) make the whole cut refused.
constexpr float kMinCutArea = 0.02f;

struct Cut {
    Vec2 at;           // a point on the middle of the gap
    Vec2 dir{0, 1};    // along the gap (the knife's edge)
    float halfGap = 0; // half the gap's width, across `dir`
};

struct CutResult {
    // Counter-clockwise outlines: those left of the gap first, then those right of it.
    std::vector<std::vector<Vec2>> parts;
    int leftCount = 0;
    std::string refused; // why the outline stays whole; empty when it was cut
};

// Cuts a simple outline (either winding, concave allowed). Refused, with no parts, when the
// gap does not go through it (all of it on one side) or when a part would be under `minArea`.
CutResult cutAcross(const std::vector<Vec2>& outline, const Cut& cut, float minArea = kMinCutArea);

} // namespace engine::polygon
