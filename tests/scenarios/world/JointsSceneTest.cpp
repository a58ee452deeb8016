// The world's joint test scene played headless: a rock drawn from a concave outline with an
// egg in its notch, a plank hanging from a hinge, a chain of pinned links holding a plank with
// an egg clamped under it, and a plank clamped onto a wall.

#include "engine/physics/Collider.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "game/world/ClassHomutEgg.h"
#include "game/world/ClassJoint.h"
#include "game/world/ClassRevolute.h"
#include "game/world/TestMesh.h"
#include "tests/scenarios/LevelRig.h"

using engine::GameObject;
using engine::Ref;
using engine::Rigidbody2D;
using engine::Vec2;
using scenario::LevelRig;

namespace {

// The real content with the world's fixture scenes added to its scenes.
struct JointsScene : LevelRig {
    JointsScene() {
        TestMesh::isStart = false;
        useFixtureScenes("world");
        loadNow(40, "joints");
    }
    ~JointsScene() override { TestMesh::isStart = false; }
    GameObject* obj(const char* name) {
        GameObject* o = eng.find(name);
        EXPECT_NE(o, nullptr) << name;
        return o;
    }
    Vec2 at(const char* name) { return obj(name)->position().xy(); }
};

} // namespace

TEST_F(JointsScene, EverythingIsFastenedAndComesToRestWhereItWasPlaced) {
    const Vec2 hangingStart = at("plankHanging"), chainStart = at("plankChain"),
               eggStart = at("eggHanging"), clampedStart = at("plankClamped");
    frames(120);

    // The rock: filled, bordered, solid, and the egg sits down in its notch.
    GameObject* rock = obj("rock");
    auto* mesh = rock->getComponent<engine::MeshRenderer>();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->triangles.size(), 5u * 3u) << "seven corners, five triangles";
    EXPECT_NE(rock->getComponent<engine::PolygonCollider2D>(), nullptr);
    EXPECT_EQ(rock->getComponent<engine::EdgeCollider2D>(), nullptr);
    auto* border = obj("rock_line")->getComponent<engine::LineRenderer>();
    ASSERT_NE(border, nullptr);
    EXPECT_EQ(border->positions.size(), 7u);
    EXPECT_FLOAT_EQ(border->startWidth, 0.16f);
    const Vec2 notch = at("eggNotch");
    EXPECT_LT(notch.y, -1.1f) << "down in the notch; on a filled box it would stand at -0.56";
    EXPECT_NEAR(notch.x, -4.5f, 0.05f);
    EXPECT_NEAR(at("eggRock").y, -0.558f, 0.03f) << "on the rock's flat top";

    // Every pin has made its hinge and gone; the chain holds the plank and the egg.
    EXPECT_TRUE(eng.findObjectsOfType<ClassJoint>().empty() ||
                eng.findObjectsOfType<ClassJoint>().size() == 1) // the wall's clamp stays
        << "pins left: " << eng.findObjectsOfType<ClassJoint>().size();
    for (const char* link : {"link2", "link3", "link4"})
        EXPECT_NE(obj(link)->getComponent<engine::HingeJoint2D>(), nullptr) << link;
    EXPECT_LT(Vec2::distance(at("plankChain"), chainStart), 0.05f);
    EXPECT_LT(Vec2::distance(at("eggHanging"), eggStart), 0.05f);
    auto* eggClamp = eng.findObjectOfType<ClassHomutEgg>();
    ASSERT_NE(eggClamp, nullptr);
    EXPECT_TRUE(eggClamp->isJointExists);
    EXPECT_EQ(eggClamp->gameObject()->parent(), obj("eggHanging"));

    // The hanging plank is on its hinge.
    for (auto* rev : eng.findObjectsOfType<ClassRevolute>())
        EXPECT_TRUE(rev->isJointExists) << rev->gameObject()->name();
    EXPECT_LT(Vec2::distance(at("plankHanging"), hangingStart), 0.05f);

    // The clamp holds the plank out over the wall's top; the wall takes the type it asks for.
    auto* wallBody = obj("wall")->getComponent<Rigidbody2D>();
    const bool realDynamic = obj("wall")->getComponent<ClassStaticObjects>()->isRealDynamicBody;
    EXPECT_EQ(wallBody->type(),
              realDynamic ? engine::BodyType::Dynamic : engine::BodyType::Kinematic);
    EXPECT_LT(Vec2::distance(at("plankClamped"), clampedStart), 0.05f);
    for (auto* c : eng.findObjectsOfType<ClassHomut>())
        EXPECT_TRUE(c->isJointExists) << c->gameObject()->name();
}

TEST_F(JointsScene, APushedPlankSwingsOnItsHingeAndAnEggFallsWhenItsPlankGoes) {
    frames(60);
    GameObject* hanging = obj("plankHanging");
    auto* hinge = eng.findObjectsOfType<ClassRevolute>().front()->gameObject();
    auto* joint = hinge->getComponent<engine::HingeJoint2D>();
    ASSERT_TRUE(joint->isConnected());
    auto* rb = hanging->getComponent<Rigidbody2D>();
    rb->wakeUp();
    rb->velocity = {3, 0};
    frames(15);
    EXPECT_GT(hanging->position().x, -0.9f) << "swung to the right";
    const Vec2 pinned = joint->connectedBody->gameObject()->transformPoint(joint->connectedAnchor);
    EXPECT_LT(Vec2::distance(pinned, hinge->position().xy()), 0.03f) << "still on its hinge";

    // The plank under the egg goes: the egg clamp lets go and fades, the egg falls. (Broken
    // into fragments instead, the pieces may kill the egg, and the clamp goes with it.)
    Ref<ClassHomutEgg> clamp(eng.findObjectOfType<ClassHomutEgg>());
    ASSERT_TRUE(clamp);
    Ref<GameObject> clampObj(clamp->gameObject());
    Ref<GameObject> egg(obj("eggHanging"));
    const float eggY = egg->position().y;
    eng.destroy(obj("plankChain"));
    frames(10);
    ASSERT_TRUE(egg);
    ASSERT_TRUE(clamp);
    EXPECT_TRUE(clamp->isStartDestroy);
    EXPECT_FALSE(clamp->otherBody);
    EXPECT_LT(egg->position().y, eggY - 0.05f) << "falling";
    ASSERT_TRUE(until([&] { return !clampObj; }, 150));
}
