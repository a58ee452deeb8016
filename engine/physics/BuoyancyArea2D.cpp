/*
 * Applies lift and drag to bodies in a fluid. Each fixedUpdate() gathers the area's own colliders
 * as world polygons, asks the physics world for the colliders in their bounding box, and measures
 * each overlap by clipping convex pieces against each other. The area and centroid of the overlap
 * then set the size of the forces and the point they act on. Edge colliders yield no polygons, so
 * they neither hold fluid nor float.
 */
#include "engine/physics/BuoyancyArea2D.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

TD_COMPONENT(BuoyancyArea2D, Component) {
    f.field("density", &BuoyancyArea2D::density);
    f.field("linearDrag", &BuoyancyArea2D::linearDrag);
    f.field("angularDrag", &BuoyancyArea2D::angularDrag);
    f.field("sinkTag", &BuoyancyArea2D::sinkTag);
}

namespace {
constexpr float kDegToRad = 0.017453292f;
constexpr float kMinArea = 1e-6f;

float cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

std::vector<Vec2> counterClockwise(std::vector<Vec2> p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i)
        a += cross(p[i], p[(i + 1) % p.size()]);
    if (a < 0) std::reverse(p.begin(), p.end());
    return p;
}
} // namespace

namespace buoyancy {

std::vector<Vec2> clipConvex(const std::vector<Vec2>& poly, const std::vector<Vec2>& clipIn) {
    if (poly.size() < 3 || clipIn.size() < 3) return {};
    const std::vector<Vec2> clip = counterClockwise(clipIn);
    std::vector<Vec2> out = poly;
    // One half-plane per edge of the clip outline (Sutherland-Hodgman).
    for (size_t e = 0; e < clip.size() && !out.empty(); ++e) {
        const Vec2 a = clip[e], b = clip[(e + 1) % clip.size()];
        // Positive to the left of the edge from a to b, which is the inner side only because clip
        // runs counter-clockwise. poly itself may have either winding.
        const auto side = [&](Vec2 p) { return cross(b - a, p - a); };
        std::vector<Vec2> in = std::move(out);
        out.clear();
        for (size_t i = 0; i < in.size(); ++i) {
            const Vec2 p = in[i], q = in[(i + 1) % in.size()];
            const float sp = side(p), sq = side(q);
            if (sp >= 0) out.push_back(p);
            // The signs differ here, so sp - sq is never 0. With sp = 1 and sq = -3 the crossing
            // lies 1/4 of the way from p to q.
            if ((sp >= 0) != (sq >= 0)) out.push_back(p + (q - p) * (sp / (sp - sq)));
        }
    }
    return out.size() < 3 ? std::vector<Vec2>{} : out;
}

// a2 is twice the signed area, and its sign cancels out in the centroid. For the square from (0,
// 0) to (1, 1), a2 = 2 and c = (3, 3), which gives the centroid (0.5, 0.5) and the area 1.
float areaAndCentroid(const std::vector<Vec2>& poly, Vec2& centroid) {
    float a2 = 0;
    Vec2 c(0, 0);
    for (size_t i = 0; i < poly.size(); ++i) {
        const Vec2 p = poly[i], q = poly[(i + 1) % poly.size()];
        const float k = cross(p, q);
        a2 += k;
        c += (p + q) * k;
    }
    if (std::fabs(a2) < kMinArea) {
        centroid = poly.empty() ? Vec2(0, 0) : poly[0];
        return 0;
    }
    centroid = c * (1.0f / (3.0f * a2));
    return std::fabs(a2) * 0.5f;
}

} // namespace buoyancy

std::vector<std::vector<Vec2>> BuoyancyArea2D::areaPolygons() const {
    std::vector<std::vector<Vec2>> out;
    for (Collider* c : gameObject()->getComponents<Collider>())
        if (c->enabled())
            for (auto& p : c->worldPolygons())
                out.push_back(std::move(p));
    return out;
}

float BuoyancyArea2D::submergedArea(const Collider& c, Vec2* centroid) const {
    const auto fluid = areaPolygons();
    float area = 0;
    Vec2 sum(0, 0);
    for (const auto& piece : c.worldPolygons())
        for (const auto& f : fluid) {
            Vec2 m;
            const float a = buoyancy::areaAndCentroid(buoyancy::clipConvex(piece, f), m);
            area += a;
            sum += m * a;
        }
    if (centroid) *centroid = area > 0 ? sum * (1.0f / area) : Vec2(0, 0);
    return area;
}

void BuoyancyArea2D::fixedUpdate() {
    const auto fluid = areaPolygons();
    // Without any outline lo and hi would keep their inverted starting values and describe no box.
    if (fluid.empty()) return;
    Vec2 lo(std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
    Vec2 hi = lo * -1.0f;
    for (const auto& f : fluid)
        for (Vec2 p : f) {
            lo = Vec2(std::min(lo.x, p.x), std::min(lo.y, p.y));
            hi = Vec2(std::max(hi.x, p.x), std::max(hi.y, p.y));
        }
    Physics2D& world = Physics2D::current();
    const Vec2 g = world.gravity();
    std::vector<Rigidbody2D*> done;
    for (Collider* c : world.overlapBoxAll((lo + hi) * 0.5f, hi - lo, 0, false)) {
        Rigidbody2D* rb = c->attachedRigidbody();
        // The area's own body is left out, as its colliders would otherwise count as lying in
        // their own fluid.
        if (!rb || rb->type() != BodyType::Dynamic || rb->gameObject() == gameObject()) continue;
        Vec2 at;
        const float area = submergedArea(*c, &at);
        // The query covers the bounding box of the fluid, so it can return colliders that touch
        // none of it.
        if (area <= kMinArea) continue;
        // With gravity (0, -10), density 1, area 0.5 and gravityScale 1 the lift is (0, 5).
        if (sinkTag.empty() || rb->gameObject()->tag() != sinkTag)
            rb->addForceAtPosition(g * (-density * area * rb->gravityScale), at);
        rb->addForceAtPosition(rb->pointVelocity(at) * (-linearDrag * area), at);
        // Lift and linear drag act per collider, spin drag once per body and step. The floor under
        // the mass keeps a zero mass from dividing.
        if (std::find(done.begin(), done.end(), rb) == done.end()) {
            done.push_back(rb);
            rb->addTorque(-angularDrag * area * rb->angularVelocity * kDegToRad * rb->inertia() /
                          std::max(rb->mass, kMinArea));
        }
    }
}

} // namespace engine
