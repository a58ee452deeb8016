#include "game/world/Triangulator.h"

#include <limits>

#include "engine/physics/Polygon.h"

using engine::Vec2;

std::vector<int> Triangulator::Triangulate() {
    // The physics' own ear clipping, held to three corners a piece: the fill then matches the
    // collider cut from the same outline.
    std::vector<std::vector<Vec2>> pieces;
    m_error = engine::polygon::decompose(m_points, 3, pieces);
    std::vector<int> out;
    if (!m_error.empty()) return out;
    auto indexOf = [&](Vec2 p) {
        int best = 0;
        float bestD = std::numeric_limits<float>::max();
        for (size_t i = 0; i < m_points.size(); ++i)
            if (float d = Vec2::distance(p, m_points[i]); d < bestD) {
                bestD = d;
                best = static_cast<int>(i);
            }
        return best;
    };
    for (auto& tri : pieces)
        for (Vec2 p : tri)
            out.push_back(indexOf(p));
    return out;
}
