// Which camera is the main one, as cameras come, go, switch off and change tags.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

using namespace engine;

namespace {
// The tag is set before the camera is added, so the camera already has it when it first appears.
Camera* camera(Engine& e, const char* name, const char* tag = "Untagged") {
    GameObject* o = e.createObject(name);
    o->setTag(tag);
    return o->addComponent<Camera>();
}
} // namespace

// Camera::main() takes no engine, so the answer has to follow the cameras as they change, down to
// null once both are gone.
TEST(CameraTest, MainFollowsTheEnabledCamerasAndTheTag) {
    Engine e;
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* plain = camera(e, "plain");
    EXPECT_EQ(Camera::main(), plain) << "untagged, but the only one";
    Camera* tagged = camera(e, "tagged", "MainCamera");
    EXPECT_EQ(Camera::main(), tagged) << "the tag wins over order";
    tagged->setEnabled(false);
    EXPECT_EQ(Camera::main(), plain);
    tagged->setEnabled(true);
    tagged->gameObject()->setActive(false);
    EXPECT_EQ(Camera::main(), plain) << "an inactive object's camera does not count";
    tagged->gameObject()->setActive(true);
    tagged->gameObject()->setTag("Untagged");
    EXPECT_EQ(Camera::main(), plain) << "first enabled of the untagged";
    plain->gameObject()->setTag("MainCamera");
    // At this point plain has the tag and was also made first, so it would win on both counts if
    // it were still considered. The check comes before the next frame runs.
    e.destroy(plain->gameObject());
    EXPECT_EQ(Camera::main(), tagged) << "one being destroyed is passed over";
    e.runFrame(1.0f / 60);
    EXPECT_EQ(Camera::main(), tagged);
    e.destroy(tagged->gameObject());
    e.runFrame(1.0f / 60);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST(CameraTest, ScreenPointsCarryTheCameraDepth) {
    Engine e;
    Screen::setSize(1280, 720);
    Camera* cam = camera(e, "cam", "MainCamera");
    cam->gameObject()->setPosition({1, 2, -10});
    // The top right pixel corner, with screen y growing upwards: half the view height,
    // orthographicSize, is added to the camera's y of 2.
    Vec3 corner = cam->screenToWorldPoint({1280, 720, 0});
    EXPECT_FLOAT_EQ(corner.z, -10);
    EXPECT_FLOAT_EQ(corner.y, 2 + cam->orthographicSize);
    EXPECT_FLOAT_EQ(cam->screenToWorldPoint({0, 0, 10}).z, 0) << "10 in front of the camera";
    // The reverse of the line above: depth is world z less camera z, 0 - (-10) = 10.
    EXPECT_FLOAT_EQ(cam->worldToScreenPoint({0, 0, 0}).z, 10);
}
