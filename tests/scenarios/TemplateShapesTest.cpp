// The level pieces' colliders against their pictures: a collider smaller or larger than what
// is drawn shows as a piece floating above its support or sunk into it.
#include <algorithm>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "engine/content/Instantiate.h"
#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"

namespace {

struct Shape {
    const char* templatePath;
    // Where the drawn piece sits inside its canvas (sprites README), in world units.
    float insetX = 0, insetY = 0;
    bool fuseAbove = false;   // the picture rises above the body: only bottom and sides count
    const char* picture = ""; // child holding the picture, when the root has none
};
// Test lists show the template, not the struct's bytes.
[[maybe_unused]] void PrintTo(const Shape& s, std::ostream* os) {
    *os << s.templatePath;
}

// Outline art is inset by half its stroke, so the drawn edge may sit that far inside.
constexpr float kTolerance = 0.03f;

engine::Rect colliderBox(engine::GameObject* o) {
    engine::Rect r{{1e9f, 1e9f}, {-1e9f, -1e9f}};
    auto grow = [&](engine::Vec2 p) {
        r.min = {std::min(r.min.x, p.x), std::min(r.min.y, p.y)};
        r.max = {std::max(r.max.x, p.x), std::max(r.max.y, p.y)};
    };
    // Every solid box: a piece may be built of several (a trigger beside them is no part of it).
    for (auto* b : o->getComponents<engine::BoxCollider2D>()) {
        if (b->isTrigger) continue;
        grow(b->offset - b->size * 0.5f);
        grow(b->offset + b->size * 0.5f);
    }
    if (auto* p = o->getComponent<engine::PolygonCollider2D>())
        for (auto v : p->points)
            grow(v + p->offset);
    return r;
}

class TemplateShape : public ::testing::TestWithParam<Shape> {};

TEST_P(TemplateShape, ColliderMatchesPicture) {
    if (const char* dir = std::getenv("TD_CONTENT_DIR")) engine::Resources::instance().setRoot(dir);
    engine::Engine eng;
    engine::Screen::setSize(1280, 720);
    engine::Renderer::installOffscreen(eng, 1280, 720, false);
    const Shape s = GetParam();
    engine::GameObject* o = engine::instantiate(s.templatePath);
    ASSERT_NE(o, nullptr) << s.templatePath;
    engine::GameObject* drawn = *s.picture ? o->find(s.picture) : o;
    ASSERT_NE(drawn, nullptr) << s.templatePath << ": no " << s.picture;
    auto* sprite = drawn->getComponent<engine::SpriteRenderer>();
    ASSERT_TRUE(sprite && sprite->currentSprite()) << s.templatePath;
    engine::Rect pic = sprite->bounds();
    pic.min = pic.min + engine::Vec2(s.insetX, s.insetY);
    pic.max = pic.max - engine::Vec2(s.insetX, s.insetY);
    const engine::Rect body = colliderBox(o);
    ASSERT_LT(body.min.x, body.max.x) << s.templatePath << " has no box or polygon collider";
    EXPECT_NEAR(body.min.y, pic.min.y, kTolerance) << s.templatePath << ": bottom";
    EXPECT_NEAR(body.min.x, pic.min.x, kTolerance) << s.templatePath << ": left";
    EXPECT_NEAR(body.max.x, pic.max.x, kTolerance) << s.templatePath << ": right";
    if (s.fuseAbove)
        EXPECT_LT(body.max.y, pic.max.y) << s.templatePath << ": top";
    else
        EXPECT_NEAR(body.max.y, pic.max.y, kTolerance) << s.templatePath << ": top";
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, TemplateShape,
    ::testing::Values(Shape{"ground/groundFlat"}, Shape{"ground/groundBlock"},
                      Shape{"ground/groundSlope"}, Shape{"ground/groundValley"},
                      Shape{"ground/groundStep"}, Shape{"ground/groundPillar"},
                      Shape{"ground/groundBasin"},
                      // The same shapes in the looks of the other three backgrounds.
                      Shape{"ground/groundFlatDesert"}, Shape{"ground/groundBlockDesert"},
                      Shape{"ground/groundSlopeDesert"}, Shape{"ground/groundValleyDesert"},
                      Shape{"ground/groundStepDesert"}, Shape{"ground/groundPillarDesert"},
                      Shape{"ground/groundBasinDesert"}, Shape{"ground/groundFlatSnow"},
                      Shape{"ground/groundBlockSnow"}, Shape{"ground/groundSlopeSnow"},
                      Shape{"ground/groundValleySnow"}, Shape{"ground/groundStepSnow"},
                      Shape{"ground/groundPillarSnow"}, Shape{"ground/groundBasinSnow"},
                      Shape{"ground/groundFlatDusk"}, Shape{"ground/groundBlockDusk"},
                      Shape{"ground/groundSlopeDusk"}, Shape{"ground/groundValleyDusk"},
                      Shape{"ground/groundStepDusk"}, Shape{"ground/groundPillarDusk"},
                      Shape{"ground/groundBasinDusk"}, Shape{"world/plank"},
                      Shape{"objects/plankShort"}, Shape{"objects/glass"}, Shape{"objects/stone"},
                      Shape{"objects/metalBeam"}, Shape{"objects/wall"}, Shape{"objects/butter"},
                      Shape{"objects/wallBarrier"}, Shape{"objects/metalBeamScale"},
                      // The stick spans x 4.5-35.5 and y 20.5-78.5 of its 40 x 80 px canvas.
                      Shape{"objects/dynamite", 0.045f, 0.015f, true},
                      // The ring spans 3-17 x 3-37 px of 20 x 40.
                      Shape{"objects/chainLink", 0.03f, 0.03f},
                      // The egg is drawn from parts; its body is the outline.
                      Shape{"eggs/egg", 0, 0, false, "eggTelo/New Sprite"}),
    [](const auto& info) {
        std::string n = info.param.templatePath;
        std::replace(n.begin(), n.end(), '/', '_');
        return n;
    });

} // namespace
