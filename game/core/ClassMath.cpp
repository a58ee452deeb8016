#include "game/core/ClassMath.h"

#include <cmath>

using engine::Vec3;

Vec3 ClassMath::getPointOnSegment(Vec3 start, Vec3 end, float distance) {
    if (distance == 0) return start;
    const float dx = end.x - start.x, dy = end.y - start.y;
    const float len = std::sqrt(dx * dx + dy * dy);
    if (len == 0) return start;
    return {start.x + dx * distance / len, start.y + dy * distance / len, 0};
}

std::vector<Vec3> ClassMath::getArrPointsOnSegment(Vec3 start, Vec3 end, float step) {
    std::vector<Vec3> out;
    // Work in hundredths so that a step of 20 means 0.2 world units.
    const Vec3 a = start * 100.0f, b = end * 100.0f;
    const float total = Vec3::distance(a, b);
    if (!(step > 0)) return out; // a step of 0 or less would never reach the end
    // Count steps rather than accumulate floats, so that no point is lost or doubled.
    for (int i = 0;; ++i) {
        const float d = static_cast<float>(i) * step;
        if (!(d < total)) break;
        out.push_back(getPointOnSegment(a, b, d) / 100.0f);
    }
    return out;
}
