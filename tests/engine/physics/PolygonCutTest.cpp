// Cutting outlines across a gap: areas are kept, concave outlines fall into the right number
// of parts, a cut that misses or leaves a sliver is refused, and a part can be cut again.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/Polygon.h"
#include "engine/physics/PolygonCut.h"

using engine::Vec2;
using engine::polygon::Cut;
using engine::polygon::cutAcross;
using engine::polygon::signedArea;

namespace {

using Outline = std::vector<Vec2>;

float areaOf(const std::vector<Outline>& parts) {
    float a = 0;
    for (const auto& p : parts)
        a += std::fabs(signedArea(p));
    return a;
}

Cut vertical(float x, float halfGap = 0) {
    return Cut{{x, 0}, {0, 1}, halfGap};
}

const Outline kRect{{-2, -0.5f}, {2, -0.5f}, {2, 0.5f}, {-2, 0.5f}};
// A U: two arms 1 wide and 2 tall on a base 4 wide and 1 tall (area 6), clockwise.
const Outline kU{{-2, 2}, {-1, 2}, {-1, 1}, {1, 1}, {1, 2}, {2, 2}, {2, 0}, {-2, 0}};
// An L: a foot 3 x 1 and a post 1 x 2 over its left end (area 5).
const Outline kL{{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}};
// A C opening to the right: spine 1 x 3 at the left, arms 3 long and 1 thick (area 7).
const Outline kC{{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 2}, {4, 2}, {4, 3}, {0, 3}};

} // namespace

TEST(PolygonCut, PartsKeepTheAreaOfTheWholeLessTheGap) {
    struct Case {
        const char* name;
        Outline outline;
        Cut cut;
        size_t parts;
        int left;
    };
    const Case cases[] = {
        {"rectangle, line", kRect, vertical(0.7f), 2, 1},
        {"rectangle, gap", kRect, vertical(-1.0f, 0.2f), 2, 1},
        {"rectangle, slanted", kRect, Cut{{0, 0}, {0.3f, 1}, 0.1f}, 2, 1},
        {"U through the base", kU, vertical(0, 0.25f), 2, 1},
        {"U through an arm", kU, vertical(-1.5f, 0.1f), 2, 1},
        {"L through the foot", kL, vertical(2, 0.1f), 2, 1},
        {"L across the post", kL, Cut{{0.5f, 2}, {1, 0}, 0.1f}, 2, 1},
        {"C across its arms", kC, vertical(2.5f, 0.2f), 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = cutAcross(c.outline, c.cut);
        ASSERT_EQ(r.refused, "");
        ASSERT_EQ(r.parts.size(), c.parts);
        EXPECT_EQ(r.leftCount, c.left);
        // The gap takes away what of the outline lies inside it: cut it out as its own piece.
        const Vec2 d = c.cut.dir / c.cut.dir.length(), n{-d.y, d.x};
        float gapArea = 0;
        if (c.cut.halfGap > 0) {
            const auto outside = cutAcross(c.outline, Cut{c.cut.at + n * c.cut.halfGap, d, 0}, 0);
            const auto past = cutAcross(c.outline, Cut{c.cut.at - n * c.cut.halfGap, d, 0}, 0);
            ASSERT_EQ(outside.refused, "");
            ASSERT_EQ(past.refused, "");
            float leftOfFar = 0, leftOfNear = 0;
            for (int i = 0; i < outside.leftCount; ++i)
                leftOfFar += std::fabs(signedArea(outside.parts[i]));
            for (int i = 0; i < past.leftCount; ++i)
                leftOfNear += std::fabs(signedArea(past.parts[i]));
            gapArea = leftOfNear - leftOfFar;
            EXPECT_GT(gapArea, 0);
        }
        EXPECT_NEAR(areaOf(r.parts) + gapArea, std::fabs(signedArea(c.outline)), 1e-3f);
        for (const auto& p : r.parts)
            EXPECT_GT(signedArea(p), 0) << "counter-clockwise";
    }
}

TEST(PolygonCut, AStraightLineThroughARectangleSplitsItAtTheLine) {
    const auto r = cutAcross(kRect, vertical(0.5f));
    ASSERT_EQ(r.parts.size(), 2u);
    EXPECT_NEAR(std::fabs(signedArea(r.parts[0])), 2.5f, 1e-3f);
    EXPECT_NEAR(std::fabs(signedArea(r.parts[1])), 1.5f, 1e-3f);
    for (Vec2 p : r.parts[0])
        EXPECT_LE(p.x, 0.5f + 1e-5f) << "the left part lies left of the line";
}

TEST(PolygonCut, ACutThatMissesOrLeavesASliverIsRefused) {
    struct Case {
        const char* name;
        Outline outline;
        Cut cut;
    };
    const Case cases[] = {
        {"beside the rectangle", kRect, vertical(3)},
        {"gap wider than the rectangle", kRect, vertical(0, 2.5f)},
        {"sliver at the end", kRect, vertical(1.99f)},
        {"sliver left by the gap", kRect, vertical(1.7f, 0.29f)},
        {"over the L, along its top", kL, Cut{{0, 3.5f}, {1, 0}, 0.1f}},
        {"fewer than three corners", Outline{{0, 0}, {1, 0}}, vertical(0.5f)},
        {"no direction", kRect, Cut{{0, 0}, {0, 0}, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = cutAcross(c.outline, c.cut);
        EXPECT_NE(r.refused, "");
        EXPECT_TRUE(r.parts.empty());
    }
}

TEST(PolygonCut, APartCanBeCutAgain) {
    const auto first = cutAcross(kU, vertical(0, 0.1f));
    ASSERT_EQ(first.parts.size(), 2u);
    const Outline right = first.parts[1]; // an L: half the base and the right arm
    const auto second = cutAcross(right, vertical(1.5f, 0.1f));
    ASSERT_EQ(second.refused, "");
    ASSERT_EQ(second.parts.size(), 2u);
    EXPECT_NEAR(areaOf(second.parts), std::fabs(signedArea(right)) - 0.2f * 2, 1e-3f);
}
