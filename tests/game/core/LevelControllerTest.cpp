// Level controller pieces that need no scene: camera size, music, result writing, and the
// small shared helpers (game manager).
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/store/Prefs.h"
#include "game/core/AutoFade.h"
#include "game/core/ClassGameManager.h"
#include "game/core/ClassLevelController.h"
#include "game/core/NotificationCenter.h"
#include "game/progress/ClassScores.h"

using engine::Engine;

namespace {

// The bus, the fade, the prefs, the screen size and the resource root outlive one Engine, so they
// are reset here, before or after each test. NumLevel and Scores are static too but are not reset:
// a test that depends on them sets them itself.
struct ControllerRig : ::testing::Test {
    Engine eng;
    engine::Camera* cam = nullptr;
    ControllerRig() {
        NotificationCenter::getI().clearCallbacks();
        AutoFade::ResetForTests();
        // An in-memory store starts with no keys, so nothing written by one test reaches the next.
        engine::Prefs::install(eng, engine::Prefs::openInMemory());
        cam = eng.createObject("Main Camera")->addComponent<engine::Camera>();
    }
    ~ControllerRig() override {
        // The camera test leaves the screen at its last case, 2400 x 1080.
        engine::Screen::setSize(1280, 720);
        // Templates were looked up: let later tests pick their own content root.
        engine::Resources::instance().resetRoot();
        NotificationCenter::getI().clearCallbacks();
    }
    // The frame run here lets the controller finish its start-up: callers read the resized camera
    // and the filled sound pool straight after.
    ClassLevelController* startController() {
        auto* lc = eng.createObject("LevelController")->addComponent<ClassLevelController>();
        eng.runFrames(1);
        return lc;
    }
    // -1 means the key was never written, which tells it apart from a stored 0 such as
    // NoSkipLevel70.
    int key(const std::string& k) { return engine::prefs().getInt(k, -1); }
};

} // namespace

TEST_F(ControllerRig, CameraHalfHeightFollowsTheScreenShape) {
    // Size does not scale with the aspect ratio: 4:3 and 3:2 share 4.2, while 16:9 and the wider
    // 20:9 share 3.726503.
    struct Case {
        int w, h;
        float size;
    } cases[] = {
        {1024, 768, 4.2f}, {1280, 720, 3.726503f}, {960, 640, 4.2f}, {2400, 1080, 3.726503f}};
    for (const auto& c : cases) {
        engine::Screen::setSize(c.w, c.h);
        // The previous case resized this same camera, so it goes back to 5 before the controller
        // starts; the bound below is then 5 * 1.2 = 6 for each shape.
        cam->orthographicSize = 5;
        ClassLevelController* lc = startController();
        EXPECT_FLOAT_EQ(cam->orthographicSize, c.size) << c.w << "x" << c.h;
        // The bounds come from the view before resizing.
        EXPECT_FLOAT_EQ(lc->outScreenY, 5 * 1.2f);
        // The old controller must be gone before the next case starts its own; the frame lets the
        // destruction take place.
        eng.destroy(lc->gameObject());
        eng.runFrames(1);
    }
}

TEST_F(ControllerRig, MusicByLevel) {
    // The cases are the first and last level of each band: 1-28, 29-49, 50-93, 94-118, 119-136,
    // 137-152 and 153-215. Track names come round again from 119, but musGame is then played at
    // 0.61 instead of 0.3.
    struct Case {
        int level;
        const char* name;
        float volume;
    } cases[] = {{1, "musGame", 0.3f},    {28, "musGame", 0.3f},    {29, "musGame2", 0.6f},
                 {49, "musGame2", 0.6f},  {50, "musGame3", 0.6f},   {93, "musGame3", 0.6f},
                 {94, "musGame4", 0.61f}, {118, "musGame4", 0.61f}, {119, "musGame", 0.61f},
                 {136, "musGame", 0.61f}, {137, "musGame2", 0.6f},  {152, "musGame2", 0.6f},
                 {153, "musGame3", 0.6f}, {215, "musGame3", 0.6f}};
    for (const auto& c : cases) {
        auto m = ClassLevelController::MusicForLevel(c.level);
        EXPECT_STREQ(m.name, c.name) << c.level;
        EXPECT_FLOAT_EQ(m.volume, c.volume) << c.level;
    }
    ClassLevelController* lc = startController();
    // PlayMusic is static but sets the clip on the running controller, so one is started first.
    // Level 120 falls in the 119-136 band, hence musGame.
    ClassLevelController::NumLevel = 120;
    ClassLevelController::PlayMusic();
    EXPECT_EQ(lc->musGame.path, "Sounds/Level/Фон/musGame");
}

TEST_F(ControllerRig, ResultWritingKeepsBestsAndOpensTheNextLevel) {
    ClassLevelController* lc = startController();
    auto& p = engine::prefs();
    // Replaying a passed level with a lower score changes neither score.
    ClassLevelController::NumLevel = 12;
    // Level 12 is stored as passed with a best of 900 and level 13 as open, so the pass with 500
    // points below has nothing to raise and nothing to unlock.
    p.setInt("MaxScoreLevel12", 900);
    p.setInt("ScoreLevel12", 900);
    p.setInt("OpenLevel13", 1);
    p.setInt("NumCurrentLevel", 12);
    ClassScores::Scores = 500;
    lc->levelPassed(1);
    EXPECT_EQ(key("MaxScoreLevel12"), 900);
    EXPECT_EQ(key("ScoreLevel12"), 900);
    EXPECT_EQ(key("NumCurrentLevel"), 13) << "the next level is open already: it becomes current";
    // This key is written only when the next level is not open yet; here 13 already was.
    EXPECT_EQ(key("NumLevelReadyForOpen"), -1);
    EXPECT_TRUE(lc->isLevelPassed);

    // A skipped pass of a fresh level, with score 0.
    ClassLevelController::NumLevel = 70;
    ClassScores::Scores = 0;
    // The argument 0 marks the pass as skipped: the level counts as passed, but NoSkipLevel70
    // becomes 0.
    lc->levelPassed(0);
    EXPECT_EQ(key("PassedLevel70"), 1);
    EXPECT_EQ(key("NoSkipLevel70"), 0);
    EXPECT_EQ(key("MaxScoreLevel70"), -1) << "a score of 0 never beats the stored best";
    EXPECT_EQ(key("NumLevelReadyForOpen"), 71);
    EXPECT_EQ(key("PassedLevel7"), -1) << "level 70 shares no key with level 7";

    // The last level opens 216 when it is absent, and never makes 216 current.
    ClassLevelController::NumLevel = 215;
    lc->levelPassed(1);
    EXPECT_EQ(key("NumLevelReadyForOpen"), 216);
    p.setInt("OpenLevel216", 1);
    // Put back to 215 so that a move to 216 would show. With 216 now open, this pass meets the
    // same condition that made 13 current above.
    p.setInt("NumCurrentLevel", 215);
    lc->levelPassed(1);
    EXPECT_EQ(key("NumCurrentLevel"), 215);
}

TEST(ClassGameManagerTest, LowImagesAndLowEndDetection) {
    ClassGameManager& gm = ClassGameManager::Instance();
    // The manager is a single shared instance, so its flag is saved here and restored before the
    // detection cases.
    const bool was = gm.isLowDevice;
    gm.isLowDevice = true;
    // On a low device the suffix is added once and not doubled; otherwise each "_low" is removed,
    // even in the middle of a name.
    EXPECT_EQ(gm.getRealNameImageForDevice("levelFon1"), "levelFon1_low");
    EXPECT_EQ(gm.getRealNameImageForDevice("levelFon1_low"), "levelFon1_low");
    gm.isLowDevice = false;
    EXPECT_EQ(gm.getRealNameImageForDevice("levelFon1_low"), "levelFon1");
    EXPECT_EQ(gm.getRealNameImageForDevice("a_low_b_low"), "a_b");
    EXPECT_EQ(gm.getRealNameImageForDevice("grad"), "grad");
    gm.isLowDevice = was;

    // A longer side under 960 is low (959 x 959), while 960 x 640 is not. A texture limit of 2048
    // makes even a 2048 x 1536 screen low, but a limit of 0 does not count against the device.
    struct Case {
        int w, h, tex;
        bool low;
    } cases[] = {{800, 480, 0, true},  {1280, 720, 0, false},    {959, 959, 4096, true},
                 {960, 640, 0, false}, {2048, 1536, 2048, true}, {1920, 1080, 4096, false}};
    for (const auto& c : cases)
        EXPECT_EQ(ClassGameManager::DetectLowDevice(c.w, c.h, c.tex), c.low)
            << c.w << "x" << c.h << " tex " << c.tex;
}

TEST_F(ControllerRig, SoundPoolRotatesFromTheSecondSource) {
    ClassLevelController* lc = startController();
    ASSERT_EQ(lc->arrAudio.size(), 10u);
    // From here clips are looked up among the audio fixtures; the rig's destructor resets the
    // root.
    engine::Resources::instance().setRoot(TD_SOURCE_DIR "/tests/fixtures/audio");
    engine::ClipRef a{"click", {}}, b{"musGame", {}};
    lc->playSound(a, 0.5f);
    EXPECT_EQ(lc->arrAudio[1]->clip.path, "click")
        << "the first sound of a level uses the second source";
    EXPECT_FLOAT_EQ(lc->arrAudio[1]->volume, 0.5f);
    // The first sound took index 1, so eight more take 2 to 9. The tenth wraps to 0 and leaves
    // "click" untouched in source 1.
    for (int i = 0; i < 8; ++i)
        lc->playSound(b, 1);
    EXPECT_EQ(lc->indAudio, 9);
    lc->playSound(b, 0.25f);
    EXPECT_EQ(lc->indAudio, 0);
    EXPECT_EQ(lc->arrAudio[0]->clip.path, "musGame");
    EXPECT_EQ(lc->arrAudio[1]->clip.path, "click");
}
