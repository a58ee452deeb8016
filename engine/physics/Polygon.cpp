/*
 * Splits an outline by ear clipping it into triangles and then gluing these back together.
 * decompose() first cleans the corners, rejects outlines that cross themselves or have no area,
 * and reverses clockwise ones, because the later steps read a positive cross product as a convex
 * corner. Triangles and merged pieces are held as indices into the cleaned points, so shared
 * corners compare exactly; they become coordinates only at the end.
 */
#include "engine/physics/Polygon.h"

#include <algorithm>
#include <cmath>

namespace engine::polygon {

namespace {

// Twice the signed area of triangle abc: positive when c lies left of the line from a to b, zero
// when the three are in line.
float cross3(Vec2 a, Vec2 b, Vec2 c) {
    return Vec2::cross(b - a, c - a);
}

// Only a bounding-box test, so p must already be known to lie on the line through a and b.
bool onSegment(Vec2 a, Vec2 b, Vec2 p) {
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
           p.y <= std::max(a.y, b.y);
}

// d1 and d2 tell which side of cd the ends of ab fall on, d3 and d4 the reverse. Opposite signs in
// both pairs mean a proper crossing; a zero puts an end on the other line, which counts only
// within that segment.
bool segmentsTouch(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    float d1 = cross3(c, d, a), d2 = cross3(c, d, b), d3 = cross3(a, b, c), d4 = cross3(a, b, d);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))
        return true;
    return (d1 == 0 && onSegment(c, d, a)) || (d2 == 0 && onSegment(c, d, b)) ||
           (d3 == 0 && onSegment(a, b, c)) || (d4 == 0 && onSegment(a, b, d));
}

// Needs abc counter-clockwise. Points on the border count as inside, so a corner touching a
// candidate ear's diagonal blocks that ear.
bool inTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return cross3(a, b, p) >= 0 && cross3(b, c, p) >= 0 && cross3(c, a, p) >= 0;
}

// Drops repeated and collinear corners.
std::vector<Vec2> clean(const std::vector<Vec2>& in, float eps) {
    std::vector<Vec2> pts;
    for (Vec2 p : in)
        if (pts.empty() || Vec2::distance(pts.back(), p) > eps) pts.push_back(p);
    // The outline closes on itself, so a last point that repeats the first is a duplicate too.
    while (pts.size() > 1 && Vec2::distance(pts.front(), pts.back()) <= eps)
        pts.pop_back();
    bool changed = true;
    while (changed && pts.size() >= 3) {
        changed = false;
        for (size_t i = 0; i < pts.size() && pts.size() >= 3; ++i) {
            Vec2 a = pts[(i + pts.size() - 1) % pts.size()], b = pts[i],
                 c = pts[(i + 1) % pts.size()];
            float len = Vec2::distance(a, c);
            // The cross product is b's distance from line ac times len, so this drops corners
            // within about eps of that line. The dot product spares spikes: (0,0), (2,0), (1,0) is
            // flat but gives -2 and stays.
            if (std::fabs(cross3(a, b, c)) <= eps * std::max(len, eps) &&
                Vec2::dot(b - a, c - b) >= 0) {
                pts.erase(pts.begin() + static_cast<long>(i));
                changed = true;
            }
        }
    }
    return pts;
}

} // namespace

float signedArea(const std::vector<Vec2>& pts) {
    float a = 0;
    for (size_t i = 0; i < pts.size(); ++i)
        a += Vec2::cross(pts[i], pts[(i + 1) % pts.size()]);
    return a * 0.5f;
}

bool isConvex(const std::vector<Vec2>& pts) {
    size_t n = pts.size();
    for (size_t i = 0; i < n; ++i)
        if (cross3(pts[i], pts[(i + 1) % n], pts[(i + 2) % n]) < -1e-7f) return false;
    return true;
}

bool selfIntersects(const std::vector<Vec2>& pts) {
    size_t n = pts.size();
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j) {
            if (j == i + 1 || (i == 0 && j == n - 1)) continue; // neighbours share a corner
            if (segmentsTouch(pts[i], pts[(i + 1) % n], pts[j], pts[(j + 1) % n])) return true;
        }
    return false;
}

std::string decompose(const std::vector<Vec2>& outline, int maxVertices,
                      std::vector<std::vector<Vec2>>& pieces) {
    pieces.clear();
    std::vector<Vec2> pts = clean(outline, 1e-5f);
    if (pts.size() < 3)
        return "needs at least 3 distinct points, got " + std::to_string(pts.size());
    if (selfIntersects(pts)) return "outline crosses itself";
    float area = signedArea(pts);
    if (std::fabs(area) < 1e-8f) return "outline has no area";
    // Ear clipping and isConvex() both take a left turn as convex; a clockwise outline would offer
    // them no valid corner.
    if (area < 0) std::reverse(pts.begin(), pts.end());
    if (isConvex(pts) && static_cast<int>(pts.size()) <= maxVertices) {
        pieces.push_back(pts);
        return {};
    }

    // Ear clipping into triangles (indices into pts).
    std::vector<std::vector<int>> polys;
    std::vector<int> ring(pts.size());
    for (size_t i = 0; i < ring.size(); ++i)
        ring[i] = static_cast<int>(i);
    // Each cut removes one corner, so n corners end as n - 2 triangles: five take two cuts plus
    // the ring left over.
    while (ring.size() > 3) {
        size_t m = ring.size();
        bool cut = false;
        for (size_t i = 0; i < m; ++i) {
            int ia = ring[(i + m - 1) % m], ib = ring[i], ic = ring[(i + 1) % m];
            Vec2 a = pts[ia], b = pts[ib], c = pts[ic];
            if (cross3(a, b, c) <= 0) continue; // reflex or flat corner
            bool empty = true;
            for (int k : ring)
                if (k != ia && k != ib && k != ic && inTriangle(pts[k], a, b, c)) {
                    empty = false;
                    break;
                }
            if (!empty) continue;
            polys.push_back({ia, ib, ic});
            ring.erase(ring.begin() + static_cast<long>(i));
            cut = true;
            break;
        }
        // A full pass without an ear would repeat forever, so the outline is refused.
        if (!cut) return "outline cannot be split into convex pieces";
    }
    polys.push_back(ring);

    // Merge neighbours across shared diagonals while the result stays convex and small.
    auto corners = [&](const std::vector<int>& idx) {
        std::vector<Vec2> v;
        for (int k : idx)
            v.push_back(pts[k]);
        return v;
    };
    bool merged = true;
    while (merged) {
        merged = false;
        for (size_t p = 0; p < polys.size() && !merged; ++p)
            for (size_t q = p + 1; q < polys.size() && !merged; ++q) {
                auto& P = polys[p];
                auto& Q = polys[q];
                for (size_t e = 0; e < P.size() && !merged; ++e) {
                    int i = P[e], j = P[(e + 1) % P.size()];
                    auto qi = std::find(Q.begin(), Q.end(), j);
                    // Both pieces run counter-clockwise, so a shared diagonal goes i to j in P and
                    // j to i in Q. With P = {0,1,2} and Q = {0,2,3}, i = 2 and j = 0 match and the
                    // merge gives {0,1,2,3}.
                    if (qi == Q.end() || Q[(qi - Q.begin() + 1) % Q.size()] != i) continue;
                    std::vector<int> m;
                    size_t start = (e + 1) % P.size(); // from j round to i
                    for (size_t k = 0; k < P.size(); ++k)
                        m.push_back(P[(start + k) % P.size()]);
                    size_t qs =
                        static_cast<size_t>(qi - Q.begin()) + 1; // after j: i, ..., before j
                    for (size_t k = 1; k + 1 < Q.size(); ++k)
                        m.push_back(Q[(qs + k) % Q.size()]);
                    if (static_cast<int>(m.size()) > maxVertices || !isConvex(corners(m))) continue;
                    P = std::move(m);
                    // q is above p, so P's slot survives the erase. Q does not, and `merged` ends
                    // all three loops before it is touched again.
                    polys.erase(polys.begin() + static_cast<long>(q));
                    merged = true;
                }
            }
    }
    for (auto& poly : polys)
        pieces.push_back(corners(poly));
    return {};
}

} // namespace engine::polygon
