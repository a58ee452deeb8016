/*
 * Checks the two segment helpers, one giving the point at a distance from the start and one giving
 * evenly spaced points, including segments without length.
 */
#include <gtest/gtest.h>

#include "game/core/ClassMath.h"

using engine::Vec3;

TEST(ClassMathTest, PointOnSegmentIgnoresZ) {
    struct Case {
        Vec3 a, b;
        float d;
        Vec3 want;
    } cases[] = {
        {{0, 0, 5}, {3, 4, 0}, 5, {3, 4, 0}},
        {{0, 0, 5}, {3, 4, 0}, 0, {0, 0, 5}},  // distance 0: start unchanged, z kept
        {{1, 1, 2}, {1, 1, 9}, 3, {1, 1, 2}},  // no length in the plane
        {{0, 0, 0}, {3, 4, 0}, 10, {6, 8, 0}}, // beyond the end
        {{2, 0, 0}, {0, 0, 0}, 0.5f, {1.5f, 0, 0}},
    };
    // The distance is measured in x and y only: (3, 4) is 5 long, so 10 lands on (6, 8).
    for (const auto& c : cases) {
        Vec3 p = ClassMath::getPointOnSegment(c.a, c.b, c.d);
        EXPECT_NEAR(p.x, c.want.x, 1e-5f);
        EXPECT_NEAR(p.y, c.want.y, 1e-5f);
        EXPECT_NEAR(p.z, c.want.z, 1e-5f);
    }
}

TEST(ClassMathTest, PointsOnSegmentCounts) {
    // The step is in hundredths of a unit: 20 gives 0, 0.2, 0.4, 0.6 and 0.8, without the end
    // point.
    auto pts = ClassMath::getArrPointsOnSegment({0, 0, 0}, {1, 0, 0}, 20);
    ASSERT_EQ(pts.size(), 5u);
    for (size_t i = 0; i < pts.size(); ++i) {
        EXPECT_NEAR(pts[i].x, 0.2f * static_cast<float>(i), 1e-5f);
        EXPECT_EQ(pts[i].y, 0);
    }
    EXPECT_TRUE(ClassMath::getArrPointsOnSegment({1, 2, 0}, {1, 2, 0}, 20).empty());
    EXPECT_EQ(ClassMath::getArrPointsOnSegment({0, 0, 0}, {1, 0, 0}, 30).size(), 4u);
    // The segment is shorter than one step, so only its start remains.
    EXPECT_EQ(ClassMath::getArrPointsOnSegment({0, 0, 0}, {0, 0.1f, 0}, 20).size(), 1u);
    // A step that never advances gives no points instead of never returning.
    EXPECT_TRUE(ClassMath::getArrPointsOnSegment({0, 0, 0}, {1, 0, 0}, 0).empty());
}
