#pragma once
// The last look at a collider's pieces before they go to Box2D. Box2D keeps its assertions,
// so a shape it cannot take (not finite, too large, too small, too far from its body for its
// float inertia) must be refused here, with a reason, or the process aborts.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
struct ColliderShape;
}

namespace engine::shapecheck {

// Sane ranges, in world units (metres).
constexpr float kMaxExtent = 1000.0f; // one piece across
constexpr float kMaxReach = 10000.0f; // a piece's points from its body's origin
constexpr float kMaxDensity = 1.0e6f; // mass a square metre
constexpr float kMinSpread = 1.0e-6f; // (radius of gyration / distance from the body)^2;
                                      // Box2D's float inertia cancels to zero near 1e-9
constexpr float kLinearSlop = 0.005f; // Box2D's b2_linearSlop

struct Body {
    // From the collider object's local space to the body's frame (world units).
    std::function<Vec2(Vec2)> toBody;
    float radiusScale = 1; // circles scale by the larger of the object's two scales
    float density = 1;
    bool massMatters = false; // a dynamic body: Box2D computes and checks its inertia
};

// "" when Box2D can build every piece the engine will hand it, else what is wrong. Pieces the
// engine drops (a sliver of a split outline below Box2D's resolution) are let through, as the
// physics drops them too.
std::string check(const std::vector<ColliderShape>& shapes, const Body& body);

} // namespace engine::shapecheck
