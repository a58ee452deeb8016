// A wall whose collider follows another object's tilt.
#include <cmath>

#include "engine/render/SpriteRenderer.h"
#include "game/world/ClassWallEnabledIfRotateObjIs.h"
#include "tests/game/world/WorldFixture.h"

using engine::GameObject;
using engine::Ref;

namespace {
struct WallEnabledIfRotateObjIsTest : WorldFixture {};
} // namespace

TEST_F(WallEnabledIfRotateObjIsTest, TheColliderIsOnOnlyBelowTheSwitchAngle) {
    GameObject* watched = eng.createObject("lever");
    GameObject* wallObj = eng.createObject("wall");
    auto* box = wallObj->addComponent<engine::BoxCollider2D>();
    auto* wall = wallObj->addComponent<ClassWallEnabledIfRotateObjIs>();
    wall->loolObj = Ref<GameObject>(watched);
    wall->colider = Ref<engine::Collider>(box);
    // z of the rotation quaternion is sin(angle / 2): 0.2 switches at about 23.07 degrees.
    wall->maxRotateEnabledTrue = 0.2f;
    const float edge = 2 * std::asin(0.2f) * engine::kRad2Deg;
    struct Row {
        float angle;
        bool on;
    };
    const Row rows[] = {{0, true},
                        {edge - 0.1f, true},
                        {edge + 0.1f, false},
                        {-edge + 0.1f, true},
                        {-edge - 0.1f, false},
                        {90, false},
                        {359, true}, // a full turn less one degree: upright again
                        {0, true}};
    for (const Row& r : rows) {
        watched->setRotation(r.angle);
        steps(1);
        EXPECT_EQ(box->enabled(), r.on) << r.angle;
    }
    // Nothing watched: the collider is left as it is.
    watched->setRotation(90);
    steps(1);
    eng.destroy(watched);
    steps(1);
    box->setEnabled(true);
    steps(2);
    EXPECT_TRUE(box->enabled());
}

// The picture says what the collider does: open, the wall fades to a ghost within a quarter of
// a second; shut again, it is solid again.
TEST_F(WallEnabledIfRotateObjIsTest, AnOpenWallFadesAndAShutOneIsSolid) {
    GameObject* watched = eng.createObject("lever");
    GameObject* wallObj = eng.createObject("wall");
    auto* pic = wallObj->addComponent<engine::SpriteRenderer>();
    auto* box = wallObj->addComponent<engine::BoxCollider2D>();
    auto* wall = wallObj->addComponent<ClassWallEnabledIfRotateObjIs>();
    wall->loolObj = Ref<GameObject>(watched);
    wall->colider = Ref<engine::Collider>(box);
    wall->maxRotateEnabledTrue = 0.2f;
    steps(1);
    EXPECT_FLOAT_EQ(pic->color.a, 1.0f);
    watched->setRotation(60);
    steps(2);
    EXPECT_LT(pic->color.a, 1.0f) << "fading as it opens";
    EXPECT_GT(pic->color.a, 0.3f) << "not at once";
    steps(15);
    EXPECT_FLOAT_EQ(pic->color.a, 0.3f);
    EXPECT_FALSE(box->enabled());
    watched->setRotation(0);
    steps(15);
    EXPECT_FLOAT_EQ(pic->color.a, 1.0f);
    EXPECT_TRUE(box->enabled());
}
