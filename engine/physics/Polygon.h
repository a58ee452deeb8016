#pragma once
// Outline helpers for polygon colliders: checking a drawn outline and cutting it into convex
// pieces small enough for the solver.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine::polygon {

// Signed area: positive for a counter-clockwise outline.
float signedArea(const std::vector<Vec2>& pts);
bool isConvex(const std::vector<Vec2>& pts); // counter-clockwise, no reflex corner
// Whether two edges that do not share a corner touch or cross.
bool selfIntersects(const std::vector<Vec2>& pts);
// Cuts a simple outline (either winding) into convex counter-clockwise pieces of at most
// `maxVertices` corners. Returns "" or what is wrong with the outline.
std::string decompose(const std::vector<Vec2>& outline, int maxVertices,
                      std::vector<std::vector<Vec2>>& pieces);

} // namespace engine::polygon
