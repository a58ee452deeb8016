/*
 * Repeats Box2D's own limits on a collider's pieces and words a reason for the first one broken.
 * check() moves each piece into the body's frame, tests that it is finite and within size and
 * reach, then applies the rules of its kind. Pieces that would really be built are counted in
 * `kept`, and a collider with none is refused. The sums use doubles, so they still hold where
 * float inertia would cancel out.
 */
#include "engine/physics/ShapeCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/physics/Collider.h"

namespace engine::shapecheck {

namespace {

struct P {
    double x, y;
};

bool finite(P p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

double len(P p) {
    return std::hypot(p.x, p.y);
}

std::string number(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%g", v);
    return b;
}

std::string metres(double v) {
    return number(v) + " m";
}

// Centroid and polar inertia per unit mass about it, of a convex outline.
void spread(const std::vector<P>& v, P& centroid, double& gyration2) {
    double area = 0, cx = 0, cy = 0, inertia = 0;
    P o = v[0];
    for (size_t i = 1; i + 1 < v.size(); ++i) {
        P a{v[i].x - o.x, v[i].y - o.y}, b{v[i + 1].x - o.x, v[i + 1].y - o.y};
        double cr = a.x * b.y - a.y * b.x;
        area += cr / 2;
        cx += cr / 6 * (a.x + b.x);
        cy += cr / 6 * (a.y + b.y);
        inertia +=
            cr / 12 * (a.x * a.x + a.x * b.x + b.x * b.x + a.y * a.y + a.y * b.y + b.y * b.y);
    }
    cx /= area;
    cy /= area;
    centroid = {o.x + cx, o.y + cy};
    gyration2 = inertia / area - (cx * cx + cy * cy);
}

std::string tooFar(P centroid) {
    return "the shape is too small for its distance from its body (" + metres(len(centroid)) +
           "); put the body closer or make the shape larger";
}

} // namespace

std::string check(const std::vector<ColliderShape>& shapes, const Body& body) {
    // Written as negated comparisons so that NaN fails them too.
    if (!(body.density >= 0)) return "density must not be negative";
    if (!(body.density <= kMaxDensity)) return "density must be at most " + number(kMaxDensity);
    const double slop2 = double(kLinearSlop) * kLinearSlop;
    // With zero density or a body that is not dynamic, the distance from the body is not held
    // against the shape's size.
    const bool massMatters = body.massMatters && body.density > 0;
    int kept = 0;
    for (const ColliderShape& sh : shapes) {
        std::vector<P> pts;
        for (Vec2 p : sh.points) {
            Vec2 b = body.toBody(p);
            pts.push_back({b.x, b.y});
        }
        double radius = 0;
        if (sh.kind == ColliderShape::Kind::Circle) {
            Vec2 c = body.toBody(sh.center);
            // A circle is reduced to its centre, and the radius is added wherever size or reach is
            // measured.
            pts = {{c.x, c.y}};
            radius = double(sh.radius) * body.radiusScale;
            if (!std::isfinite(radius)) return "the shape is not finite at this scale";
        }
        // A piece without points leaves these infinite, passes the size tests and is caught by the
        // rules of its kind.
        double lo[2] = {INFINITY, INFINITY}, hi[2] = {-INFINITY, -INFINITY}, reach = 0;
        for (P p : pts) {
            if (!finite(p)) return "the shape is not finite at this scale";
            lo[0] = std::min(lo[0], p.x), hi[0] = std::max(hi[0], p.x);
            lo[1] = std::min(lo[1], p.y), hi[1] = std::max(hi[1], p.y);
            reach = std::max(reach, len(p) + radius);
        }
        // The longer side of the bounding box, not the diagonal: 3 by 4 counts as 4.
        double extent = std::max(hi[0] - lo[0], hi[1] - lo[1]) + 2 * radius;
        if (extent > kMaxExtent)
            return "the shape is " + metres(extent) + " across at this scale, more than " +
                   metres(kMaxExtent);
        if (reach > kMaxReach)
            return "the shape reaches " + metres(reach) + " from its body, more than " +
                   metres(kMaxReach);

        switch (sh.kind) {
        case ColliderShape::Kind::Circle:
            if (!(radius > kLinearSlop)) return "radius is zero at this scale";
            // A disc's squared radius of gyration is half its radius squared. Radius 0.01 at
            // distance 10 gives 0.00005 against a floor of 0.0001 and is refused; at distance 5
            // the floor is 0.000025 and it passes.
            if (massMatters &&
                radius * radius / 2 < kMinSpread * (pts[0].x * pts[0].x + pts[0].y * pts[0].y))
                return tooFar(pts[0]);
            ++kept;
            break;
        case ColliderShape::Kind::Polygon: {
            if (pts.size() > 8) pts.resize(8); // the physics keeps Box2D's corner limit
            double area2 = 0;
            for (size_t i = 0; i < pts.size(); ++i) {
                P a = pts[i], b = pts[(i + 1) % pts.size()];
                area2 += a.x * b.y - a.y * b.x;
            }
            // area2 is twice the area and negative when clockwise. Below 0.000025 square metres a
            // lone piece is refused, while one of several is just left out of the count.
            if (std::fabs(area2) * 0.5 < slop2) {
                if (shapes.size() == 1) return "shape has no area at this scale";
                continue; // dropped by the physics
            }
            // Box2D welds corners closer than half a slop and needs three left.
            std::vector<P> welded;
            for (P p : pts) {
                bool unique = true;
                // Each corner is compared with those already kept, so the first of a cluster wins:
                // 0.002 m apart become one, 0.003 m apart stay two.
                for (P q : welded)
                    unique &= (p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y) >= 0.25 * slop2;
                if (unique) welded.push_back(p);
            }
            double weldedArea2 = 0;
            for (size_t i = 0; i < welded.size(); ++i) {
                P a = welded[i], b = welded[(i + 1) % welded.size()];
                weldedArea2 += a.x * b.y - a.y * b.x;
            }
            // Unlike a sliver, this refuses the whole collider even when other pieces are sound.
            // It also guarantees spread() its three points and non-zero area.
            if (welded.size() < 3 || std::fabs(weldedArea2) * 0.5 < slop2)
                return "corners lie closer than " + metres(kLinearSlop / 2) + " at this scale";
            if (massMatters) {
                P c;
                double g2;
                spread(welded, c, g2);
                if (!(g2 >= kMinSpread * (c.x * c.x + c.y * c.y))) return tooFar(c);
            }
            ++kept;
            break;
        }
        case ColliderShape::Kind::Edge:
            // An edge shorter than the slop is not an error in itself; it simply does not count.
            if (pts.size() == 2 && (pts[0].x - pts[1].x) * (pts[0].x - pts[1].x) +
                                           (pts[0].y - pts[1].y) * (pts[0].y - pts[1].y) >=
                                       slop2)
                ++kept;
            break;
        }
    }
    // Reached with nothing kept when, for instance, every piece was a sliver or a short edge, or
    // the list was empty.
    if (kept == 0) return "shape has no area at this scale";
    return {};
}

} // namespace engine::shapecheck
