#pragma once
// A body of fluid: every physics step, each dynamic body whose colliders reach into the
// colliders of this object (usually one trigger box) is lifted by the weight of the fluid its
// submerged part displaces, pushed at the centre of that part, and slowed by drag in
// proportion to the submerged area. Applied before the solver, so the step sees the forces.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Collider;

namespace buoyancy {
// The part of the convex outline `poly` inside the convex outline `clip` (either winding).
std::vector<Vec2> clipConvex(const std::vector<Vec2>& poly, const std::vector<Vec2>& clip);
// Area and centroid of a simple outline (area >= 0 whatever the winding).
float areaAndCentroid(const std::vector<Vec2>& poly, Vec2& centroid);
} // namespace buoyancy

class BuoyancyArea2D : public Component {
public:
    float density = 1.0f;     // mass of a square metre of fluid
    float linearDrag = 2.0f;  // per square metre submerged, against the point's velocity
    float angularDrag = 1.0f; // per square metre submerged, against the spin
    // Bodies whose object carries this tag feel the drag but no lift: they go under whatever
    // they weigh ("" lifts every body).
    std::string sinkTag;

    void fixedUpdate() override;
    // The submerged area of `c` (world units) and its centre, for tests and game rules.
    float submergedArea(const Collider& c, Vec2* centroid = nullptr) const;

private:
    std::vector<std::vector<Vec2>> areaPolygons() const;
};

} // namespace engine
