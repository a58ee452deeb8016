// The selector on its real first page: what each icon shows from the saved progress, the
// opening of a newly earned level, dragging and gliding inside the bounds, a tap against a
// drag, and clearing the progress.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "tests/scenarios/MenuRig.h"

#include "engine/content/SceneManager.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/TextRenderer.h"
#include "engine/store/Prefs.h"
#include "game/core/AutoFade.h"
#include "game/core/ClassFlags.h"
#include "game/progress/ClassCoins.h"
#include "game/progress/ClassIconLevel.h"
#include "game/progress/ClassSelectorCanvasMenu.h"
#include "game/progress/ClassSelectorScroll.h"

namespace {

struct Selector : scenario::MenuRig {
    engine::Prefs& p() { return engine::prefs(); }
    // The page name is passed in because each page holds only part of the levels; the tests for
    // levels above 100 use "Selector_2".
    void open(const char* page = "Selector_1") {
        ASSERT_TRUE(engine::scenes().loadSceneNow(page));
        eng.runFrames(3);
    }
    // Searches the icons registered at the moment and gives nullptr when the loaded page has none
    // for that level.
    ClassIconLevel* icon(int n) {
        for (auto* i : ClassIconLevel::ArrIcons)
            if (i->numLevel == n) return i;
        return nullptr;
    }
    ClassSelectorScroll* list() { return ClassSelectorScroll::SelectorScroll.get(); }
    // orthographicSize is half the visible height in world units, and the screen is 720 pixels
    // high. A half height of 5 would give 720 / 10 = 72 pixels for each unit.
    float pixelsPerUnit() { return 720 / (2 * engine::Camera::main()->orthographicSize); }
    // A reference that isn't set counts as off, so an icon without one of its pictures can be
    // checked like the others.
    static bool on(const engine::Ref<engine::GameObject>& o) { return o && o->activeSelf(); }
};

TEST_F(Selector, IconLooksFollowTheStoredProgress) {
    p().setInt("NumCurrentLevel", 5);
    for (int n : {2, 3, 4, 5})
        p().setInt("OpenLevel" + std::to_string(n), 1);
    for (int n : {2, 3})
        p().setInt("PassedLevel" + std::to_string(n), 1);
    // Level 2 has both the passed and the no-skip key, level 3 only the passed one. That single
    // key decides between the passed picture and the closed picture with a number.
    p().setInt("NoSkipLevel2", 1); // 3 was only skipped
    open();
    struct Case {
        int level;
        bool closedPic, openPic, passedPic, number, current, glow, playable;
    } cases[] = {
        // level closed open passed number current glow playable
        {1, false, true, false, true, false, true, true},   // level 1 is always open
        {2, false, false, true, true, false, false, true},  // passed by play
        {3, true, false, false, true, false, false, true},  // passed by skipping
        {4, false, true, false, true, false, true, true},   // open
        {5, false, true, false, true, true, true, true},    // current
        {6, true, false, false, false, false, false, false} // closed
    };
    for (const auto& c : cases) {
        ClassIconLevel* i = icon(c.level);
        ASSERT_NE(i, nullptr) << c.level;
        SCOPED_TRACE(c.level);
        EXPECT_EQ(on(i->picClose), c.closedPic);
        EXPECT_EQ(on(i->picOpen), c.openPic);
        EXPECT_EQ(on(i->picPassed), c.passedPic);
        // The label's visibility and its text are separate: level 6 hides the number, but its text
        // is still "6", as the last check of the loop shows.
        EXPECT_EQ(i->textLevelOpen->gameObject()->activeSelf(), c.number);
        EXPECT_EQ(on(i->picCurrent), c.current);
        EXPECT_EQ(on(i->picSvet), c.glow);
        // Either flag makes a level playable, which is how skipped level 3 can be played while it
        // shows the closed picture.
        EXPECT_EQ(i->isOpen || i->isOpenTemp, c.playable);
        EXPECT_EQ(i->textLevelOpen->text, std::to_string(c.level));
    }
    // The setup above starts at level 2, so this key can only have been written by the page
    // itself.
    EXPECT_EQ(p().getInt("OpenLevel1"), 1) << "showing level 1 open stores it";
}

TEST_F(Selector, ANewlyEarnedLevelOpensOnceAndTheListMovesToIt) {
    // Levels 1 to 12 are fully passed and 13 has no key of its own, so its opening can come only
    // from NumLevelReadyForOpen.
    for (int n = 1; n <= 12; ++n) {
        p().setInt("OpenLevel" + std::to_string(n), 1);
        p().setInt("PassedLevel" + std::to_string(n), 1);
        p().setInt("NoSkipLevel" + std::to_string(n), 1);
    }
    p().setInt("NumCurrentLevel", 12);
    p().setInt("NumLevelReadyForOpen", 13);
    open();
    ClassIconLevel* i = icon(13);
    ASSERT_NE(i, nullptr);
    EXPECT_FALSE(i->isOpen);
    // The clock is read after the three frames that open() runs, and the tolerance of 3 / 60 s
    // allows for them. The expected time is 1.2 + 0.38 = 1.58 s, well inside the limit of 200
    // frames, about 3.3 s.
    const double t0 = eng.time().time;
    ASSERT_TRUE(eng.runUntil([&] { return i->isOpen; }, 200));
    // 1.2 s of game time, then 19 physics steps of 0.02 s.
    EXPECT_NEAR(eng.time().time - t0, 1.2 + 19 * 0.02, 3.0 / 60);
    EXPECT_TRUE(i->isCurrent);
    EXPECT_FALSE(icon(12)->isCurrent);
    // The ready value is cleared as the level opens. If it stayed, each later visit would play the
    // opening again.
    EXPECT_EQ(p().getInt("NumLevelReadyForOpen"), 0);
    EXPECT_EQ(p().getInt("NumCurrentLevel"), 13);
    EXPECT_NE(eng.find("salute"), nullptr);
    // A second of frames gives the list time to scroll until the new icon stands at world height
    // 0, the middle of the view.
    eng.runFrames(60);
    EXPECT_NEAR(i->gameObject()->position().y, 0, 0.05) << "the list came to the new level";

    // The next visit finds it open: no second opening.
    open();
    ClassIconLevel* again = icon(13);
    EXPECT_TRUE(again->isOpen);
    EXPECT_TRUE(again->isCurrent);
    // 150 frames are 2.5 s, longer than the 1.58 s an opening takes, so a repeated one would have
    // begun by now.
    eng.runFrames(150);
    EXPECT_EQ(eng.find("salute"), nullptr);
}

TEST_F(Selector, AReadyValueWithoutAnIconOpensNothingAndStays) {
    p().setInt("NumCurrentLevel", 215);
    // No icon on this page carries 216, so nothing consumes the value. It must stay in the store
    // after the time in which an opening would have happened.
    p().setInt("NumLevelReadyForOpen", 216);
    open("Selector_2");
    eng.runFrames(150);
    EXPECT_EQ(p().getInt("NumLevelReadyForOpen"), 216);
}

TEST_F(Selector, DragStopsAtTheBoundsAndAFlickGlidesToMaxYAtTheLatest) {
    open();
    ClassSelectorScroll* l = list();
    ASSERT_NE(l, nullptr);
    ASSERT_EQ(l->gameObject()->position().y, 0) << "level 1 current: the list at its top";
    // Dragging up at the top stays at the top.
    const engine::Vec2 a{640, 300};
    // The gesture is scripted ahead by frame number, and the eight frames run next take in the
    // press, the move and the release.
    input->press(frame() + 1, a).moveTo(frame() + 3, {640, 500}).release(frame() + 5, {640, 500});
    eng.runFrames(8);
    EXPECT_EQ(l->gameObject()->position().y, 0);
    // A fast flick down: the list glides on, each frame 0.9 of the last, never past maxY.
    const float ppu = pixelsPerUnit();
    uint64_t f = frame() + 1;
    // Four moves of 3 units each drag the list 12 units down, and the release comes at the place
    // of the last move. The glide therefore has to take its speed from the earlier frames.
    input->press(f, {640, 600});
    for (int k = 1; k <= 4; ++k)
        input->moveTo(f + k, {640, 600 - k * 3.0f * ppu});
    input->release(f + 5, {640, 600 - 12 * ppu});
    // These five frames cover the press and the four moves but not the release, so y0 is the place
    // of pure dragging. The next frame handles the release and starts the glide.
    eng.runFrames(5);
    const float y0 = l->gameObject()->position().y;
    EXPECT_NEAR(y0, -12, 0.05);
    eng.runFrames(1);
    EXPECT_TRUE(l->isSlowDown);
    eng.runFrames(1);
    const float step1 = l->gameObject()->position().y - y0;
    EXPECT_LT(step1, 0);
    // From 3 units a frame, with each step 0.9 of the last, the glide could add up to 2.7 / (1 -
    // 0.9) = 27 units. That is enough to reach the bound here.
    eng.runFrames(200);
    EXPECT_FALSE(l->isSlowDown);
    // y runs from 0 at the top of the list down to the negative maxY, so staying inside means
    // being greater than or equal to it. This check allows no overshoot at all.
    EXPECT_GE(l->gameObject()->position().y, l->maxY);
    EXPECT_NEAR(l->gameObject()->position().y, l->maxY, 1e-4) << "3 units a frame reaches maxY";
}

TEST_F(Selector, ATapMovingLittleStartsTheLevelOneMovingMoreDoesNot) {
    // The moves are in world units, and the limit between a tap and a drag lies somewhere between
    // 0.05 and 0.2.
    struct Case {
        float move;
        bool starts;
    } cases[] = {{0.05f, true}, {0.2f, false}};
    for (const auto& c : cases) {
        // The fade state is static. It is reset so that the fade started by the first case can't
        // be mistaken for one of the second.
        AutoFade::ResetForTests();
        open();
        ClassIconLevel* one = icon(1);
        ASSERT_NE(one, nullptr);
        const engine::Vec2 s = worldOnScreen(one->gameObject()->position());
        // The distance is turned into pixels because input works in screen coordinates, so the
        // result doesn't depend on the camera size chosen for the screen shape.
        const engine::Vec2 moved{s.x, s.y - c.move * pixelsPerUnit()};
        input->press(frame() + 1, s).moveTo(frame() + 3, moved).release(frame() + 5, moved);
        eng.runFrames(6);
        EXPECT_EQ(AutoFade::IsFading, c.starts) << c.move;
        // Lets a started fade finish within 100 frames. In the case without a fade the condition
        // holds already, so the result is not checked.
        eng.runUntil([] { return !AutoFade::IsFading; }, 100);
    }
}

TEST_F(Selector, CameraHalfHeightByScreenShape) {
    // The function returns one of the three sizes it is given, which is why exact comparison
    // works. Narrow screens such as 1.33 get 6.75, 1.35 to 1.6 get 5.75, and 1.78 or wider get
    // 5.15.
    struct Case {
        float aspect, size;
    } cases[] = {{1.33f, 6.75f}, {1.35f, 5.75f}, {1.6f, 5.75f}, {1.78f, 5.15f}, {2.1f, 5.15f}};
    for (const auto& c : cases)
        EXPECT_EQ(ClassSelectorCanvasMenu::CameraSizeFor(c.aspect, 5.75f, 5.15f, 6.75f), c.size)
            << c.aspect;
}

TEST_F(Selector, ClearingTheProgressResetsExactlyItsKeys) {
    auto& s = p();
    // Level 300 is the last one cleared here, and "OpenLevel301" in the kept list marks the other
    // side of that edge.
    for (int n : {1, 7, 150, 300}) {
        for (const char* k :
             {"OpenLevel", "PassedLevel", "ScoreLevel", "MaxScoreLevel", "NoSkipLevel"})
            s.setInt(k + std::to_string(n), 5);
    }
    const char* cleared[] = {
        "SAVE_COINS",           "KINGIS_BUY1",        "PIRATESIS_BUY1", "NINJASIS_BUY1",
        "VIKINGSIS_BUY1",       "FASHIONIS_BUY1",     "DEFAULTIS_BUY1", "CHRISMASIS_BUY1",
        "WINTERIS_BUY1",        "COUNT_BROKEN_EGGS1", "USE_EPIDEMIC",   "USE_FLOOD",
        "USE_LANDSLIDE",        "USE_SWARM",          "USE_WIND",       "IsStoryWas",
        "NumLevelReadyForOpen", "IS_WAS_FIRST_RESET", "SHOW_DEBUG",     "WARDROBE_SELECTED_WAS",
        "OrvilPlayWasAutorize2"};
    // Everything starts at 5 and is read back with a fallback of -1. A result of 0 thus proves
    // that the key was written, neither left alone nor removed.
    for (const char* k : cleared)
        s.setInt(k, 5);
    const char* kept[] = {"NumCurrentLevel", "OpenLevel301", "SMASH_10", "SOUND_IDSAVE",
                          "MUSIC_IDSAVE",    "COINTS",       "WARDROBE", "USE_WARDROBE"};
    for (const char* k : kept)
        s.setInt(k, 5);
    s.setString("NAME_WARDROBE", "KING");
    ClassFlags::IsOpenAllLevels = true;
    // This overwrites the 5 under SAVE_COINS and gives the live instance a balance too. Clearing
    // has to reset both, or the next coin change would write the old amount back.
    ClassCoins::Instance()->setCoins(40);

    ClassSliderClearProgress::ClearProgress();

    for (int n : {1, 7, 150, 300})
        for (const char* k :
             {"OpenLevel", "PassedLevel", "ScoreLevel", "MaxScoreLevel", "NoSkipLevel"})
            EXPECT_EQ(s.getInt(k + std::to_string(n), -1), 0) << k << n;
    for (const char* k : cleared)
        EXPECT_EQ(s.getInt(k, -1), 0) << k;
    for (const char* k : kept)
        EXPECT_EQ(s.getInt(k, -1), 5) << k;
    EXPECT_EQ(s.getString("NAME_WARDROBE", ""), "KING");
    EXPECT_FALSE(ClassFlags::IsOpenAllLevels);
    EXPECT_EQ(ClassCoins::Instance()->getCoins(), 0);
}

TEST_F(Selector, ClearingWithTheCurrentLevelAbove100ReloadsTheSecondPageAllClosed) {
    p().setInt("NumCurrentLevel", 120);
    for (int n = 101; n <= 120; ++n)
        p().setInt("OpenLevel" + std::to_string(n), 1);
    open("Selector_2");
    // Clearing leaves NumCurrentLevel at 120, so the selector still leads to the second page.
    // Level 120 is closed by then, and its icon must not be marked current in spite of the stored
    // number.
    ClassSliderClearProgress::ClearProgress();
    EXPECT_EQ(AutoFade::GetCorrectedNameScene("Selector"), "Selector_2");
    open("Selector_2");
    for (auto* i : ClassIconLevel::ArrIcons) {
        EXPECT_FALSE(i->isOpen) << i->numLevel;
        EXPECT_FALSE(i->isCurrent) << i->numLevel;
    }
}

// Only the icons on the screen are switched on, and only they can be touched, wherever the
// list is moved to and back.
TEST_F(Selector, OnlyIconsOnTheScreenAreOnAsTheListMovesAndBack) {
    open("Selector_2");
    ClassSelectorScroll* l = list();
    ASSERT_NE(l, nullptr);
    engine::GameObject* o = l->gameObject();
    const float half = engine::Camera::main()->orthographicSize;
    // The list jumps from the top to the middle, to the bottom bound and back, so icons have to be
    // switched on as well as off in both directions.
    for (float y : {0.0f, -10.0f, l->maxY, -4.3f, 0.0f}) {
        SCOPED_TRACE(y);
        o->setPosition({0, y, o->position().z});
        eng.runFrames(1);
        int shown = 0, hidden = 0;
        for (ClassIconLevel* i : ClassIconLevel::ArrIL) {
            const engine::Vec3 at = i->gameObject()->position();
            // An icon counts as on the screen when its centre is within the camera's half height,
            // the edge included. What lies to the sides plays no part.
            const bool want = std::abs(at.y) <= half;
            ASSERT_EQ(i->gameObject()->activeSelf(), want) << "level " << i->numLevel;
            // The point query at the icon's centre must find that icon's own collider when it is
            // shown and nothing when it is hidden. This ties touch to visibility, so a hidden icon
            // can't start a level.
            engine::Collider* hit = engine::Physics2D::of(eng).overlapPoint(at.xy());
            EXPECT_EQ(hit, want ? static_cast<engine::Collider*>(i->collider.get()) : nullptr)
                << "level " << i->numLevel;
            ++(want ? shown : hidden);
        }
        // The two counts make sure that each position really has icons on both sides of the edge.
        // Without them the loop could pass with all icons visible or all hidden.
        EXPECT_GT(shown, 10);
        EXPECT_GT(hidden, 40);
    }
}

} // namespace
