/*
 * Cuts an outline by intersecting it twice, once with a large quad on each side of the gap;
 * whatever lies in the gap falls in neither quad and is lost. cutAcross() builds the quads and
 * judges the results, while keep() runs Clipper in integer steps and converts back. The parts are
 * stored only after every check has passed, so a refused result carries none.
 */
#include "engine/physics/PolygonCut.h"

#include <algorithm>
#include <cmath>

#include <polyclipping/clipper.hpp>

#include "engine/physics/Polygon.h"

namespace engine::polygon {

namespace {

// Clipper works in integers: world units to these steps (a micrometre of a unit).
constexpr double kScale = 1e6;

// Rounds to the nearest step, so 1.5 becomes 1500000; truncating would pull coordinates towards
// zero.
ClipperLib::IntPoint toInt(Vec2 p) {
    return {static_cast<ClipperLib::cInt>(std::llround(p.x * kScale)),
            static_cast<ClipperLib::cInt>(std::llround(p.y * kScale))};
}

std::vector<Vec2> toVec(const ClipperLib::Path& path) {
    std::vector<Vec2> out;
    out.reserve(path.size());
    for (const auto& p : path)
        out.push_back({static_cast<float>(p.X / kScale), static_cast<float>(p.Y / kScale)});
    return out;
}

// What of `subject` lies inside the convex quad `side`, as counter-clockwise outlines.
std::vector<std::vector<Vec2>> keep(const ClipperLib::Path& subject, const ClipperLib::Path& side) {
    ClipperLib::Clipper c;
    c.AddPath(subject, ClipperLib::ptSubject, true);
    c.AddPath(side, ClipperLib::ptClip, true);
    ClipperLib::Paths out;
    // The non-zero rule fills either winding. That matters because the outline may come in both
    // ways, and the right-hand quad runs clockwise while the left-hand one does not.
    c.Execute(ClipperLib::ctIntersection, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    ClipperLib::CleanPolygons(out);
    std::vector<std::vector<Vec2>> parts;
    for (auto& path : out) {
        if (path.size() < 3) continue;
        if (!ClipperLib::Orientation(path)) ClipperLib::ReversePath(path);
        parts.push_back(toVec(path));
    }
    // A stable order, whatever order Clipper gives them in: by lowest x.
    std::sort(parts.begin(), parts.end(), [](const auto& a, const auto& b) {
        // Paths with fewer than three points were dropped above, so front() is valid.
        const auto lo = [](const std::vector<Vec2>& v) {
            float m = v.front().x;
            for (Vec2 p : v)
                m = std::min(m, p.x);
            return m;
        };
        return lo(a) < lo(b);
    });
    return parts;
}

} // namespace

CutResult cutAcross(const std::vector<Vec2>& outline, const Cut& cut, float minArea) {
    CutResult r;
    if (outline.size() < 3) {
        r.refused = "the outline has fewer than 3 corners";
        return r;
    }
    const float len = cut.dir.length();
    if (len <= 0) {
        r.refused = "the cut has no direction";
        return r;
    }
    const Vec2 d = cut.dir / len;
    // For the default direction (0,1) this is (-1,0), so left means towards negative x.
    const Vec2 n{-d.y, d.x}; // the left of the knife's edge
    // Far enough to hold the whole outline on either side.
    float reach = 1;
    // With the furthest corner 3 from cut.at and a half gap of 0.5, reach is 8: each quad then
    // runs 8 both ways along the cut and from 0.5 to 8.5 across it.
    for (Vec2 p : outline)
        reach = std::max(reach, 2 * (Vec2::distance(p, cut.at) + cut.halfGap) + 1);

    ClipperLib::Path subject;
    for (Vec2 p : outline)
        subject.push_back(toInt(p));
    // `sign` is 1 for the left and -1 for the right. With a zero half gap both quads share the cut
    // line and nothing is lost between them.
    const auto side = [&](float sign) {
        const Vec2 near = cut.at + n * (sign * cut.halfGap);
        const Vec2 far = cut.at + n * (sign * (cut.halfGap + reach));
        return ClipperLib::Path{toInt(near - d * reach), toInt(near + d * reach),
                                toInt(far + d * reach), toInt(far - d * reach)};
    };
    std::vector<std::vector<Vec2>> left = keep(subject, side(1));
    std::vector<std::vector<Vec2>> right = keep(subject, side(-1));
    if (left.empty() || right.empty()) {
        r.refused = "the cut does not go through the outline";
        return r;
    }
    for (const auto* group : {&left, &right})
        for (const auto& part : *group) {
            const float a = std::fabs(signedArea(part));
            // One small part refuses the whole cut, even if the others are large enough.
            if (a < minArea) {
                r.refused = "a part would be a sliver of " + std::to_string(a) + " square units";
                return r;
            }
        }
    // Counted before the move below empties `left`.
    r.leftCount = static_cast<int>(left.size());
    r.parts = std::move(left);
    r.parts.insert(r.parts.end(), right.begin(), right.end());
    return r;
}

} // namespace engine::polygon
