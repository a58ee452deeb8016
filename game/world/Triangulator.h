#pragma once
// Triangles filling a simple outline (either winding, concave allowed), as indices into its
// points, counter-clockwise. Empty when the outline is degenerate; `error` then says why.
#include <string>
#include <vector>

#include "engine/core/Math.h"

class Triangulator {
public:
    explicit Triangulator(std::vector<engine::Vec2> points) : m_points(std::move(points)) {}
    std::vector<int> Triangulate();
    const std::string& error() const { return m_error; }

private:
    std::vector<engine::Vec2> m_points;
    std::string m_error;
};
