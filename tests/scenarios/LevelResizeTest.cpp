// A window resized (or F11) during a level: the camera is sized again for the new shape.
#include "engine/render/Camera.h"
#include "scenarios/LevelRig.h"

using scenario::LevelRig;

TEST_F(LevelRig, ResizedWindowSizesTheCameraForItsShapeAgain) {
    ClassLevelController* lc = load(5);
    ASSERT_NE(lc, nullptr);
    engine::Camera* cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    const float wideSize = cam->orthographicSize;
    const float wideOutX = lc->outScreenX;
    EXPECT_FLOAT_EQ(wideSize, lc->cameraStandartSize);
    engine::Screen::setSize(1024, 768); // 4:3, narrower than 3:2
    frames(1);
    EXPECT_FLOAT_EQ(cam->orthographicSize, lc->cameraiPadSize);
    EXPECT_LT(lc->outScreenX, wideOutX) << "the bounds follow the narrower screen";
    engine::Screen::setSize(1280, 720);
    frames(1);
    EXPECT_FLOAT_EQ(cam->orthographicSize, wideSize);
    EXPECT_FLOAT_EQ(lc->outScreenX, wideOutX) << "measured as at the start, not through itself";
}
