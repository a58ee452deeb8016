// The story before level 1 on the real content: a new player's first run from the preloader
// through the comic into level 1, won by following the tutorial's fingers; the touch that
// finishes the show; "next" within the finishing steps; a returning player's quicker "next".
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/scenarios/MenuRig.h"

#include "engine/audio/Audio.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/store/Prefs.h"
#include "engine/ui/UI.h"
#include "game/core/AutoFade.h"
#include "game/core/ClassLevelController.h"
#include "game/core/NotificationCenter.h"
#include "game/disasters/ClassIconController.h"
#include "game/disasters/ClassTutorialFingers.h"
#include "game/menus/ClassStory.h"
#include "game/progress/ClassIconLevel.h"
#include "game/progress/ClassScores.h"
#include "support/RecordingBackend.h"

namespace {

const char* const kParts[] = {"part1",   "bubble1", "part2", "bubble2", "part3",
                              "bubble3", "part4",   "stop",  "part5",   "part6"};

struct Story : scenario::MenuRig {
    ClassBasePartStory* part(const char* name) {
        engine::GameObject* o = eng.find("CanvasStory")->find(name);
        return o ? o->getComponent<ClassBasePartStory>() : nullptr;
    }
    ClassPartStoryButton* next() {
        return eng.find("CanvasStory")->find("butNext")->getComponent<ClassPartStoryButton>();
    }
    bool home(ClassBasePartStory* p) {
        const engine::Vec3 a = p->gameObject()->localPosition();
        return std::abs(a.x - p->homePos.x) < 0.01f && std::abs(a.y - p->homePos.y) < 0.01f;
    }
    int musicPlays(const char* clip) {
        int n = 0;
        for (auto& e : testing_support::recorded(engine::audio::AudioSystem::get())->log)
            if (e.clip.find(clip) != std::string::npos) ++n;
        return n;
    }
    void selectorLevel1() {
        ASSERT_TRUE(engine::scenes().loadSceneNow("Selector_1"));
        eng.runFrames(5);
        for (auto* i : ClassIconLevel::ArrIcons)
            if (i->numLevel == 1) i->clickSelect();
        ASSERT_TRUE(arrive("Story"));
    }
    void tapNext() {
        tapAt(next()->gameObject()->getComponent<engine::UIRect>()->screenRect().center());
    }
};

} // namespace

TEST_F(Story, NewPlayerFromPreloaderThroughTheStoryIntoLevel1WonByTheFingers) {
    ASSERT_TRUE(engine::scenes().loadSceneNow("Preloader"));
    ASSERT_TRUE(arrive("Menu"));
    eng.runFrames(120);
    {
        engine::GameObject* play = eng.find("CanvasMainMenu")->find("PanelButtons/butPlay");
        tapAt(play->getComponent<engine::UIRect>()->screenRect().center());
    }
    ASSERT_TRUE(arrive("Selector_1"));
    eng.runFrames(3);
    for (auto* i : ClassIconLevel::ArrIcons)
        if (i->numLevel == 1) {
            engine::Vec3 s =
                engine::Camera::main()->worldToScreenPoint(i->gameObject()->position());
            tapAt({s.x, s.y});
        }
    ASSERT_TRUE(arrive("Story")) << "level 1 begins with the story";

    // The music starts half a second in, once and not looping.
    ASSERT_TRUE(eng.runUntil([&] { return musicPlays("Story/musStory") > 0; }, 60));
    EXPECT_FALSE(ClassStory::IsFinish);
    // Left alone, the pictures fly in one after the other and the button falls last.
    EXPECT_FALSE(home(part("part6")));
    ASSERT_TRUE(eng.runUntil([&] { return home(part("part6")) && home(next()); }, 60 * 14));
    for (const char* name : kParts)
        EXPECT_TRUE(home(part(name))) << name;
    EXPECT_FALSE(ClassStory::IsFinish);

    tapNext();
    EXPECT_EQ(engine::prefs().getInt("IsStoryWas"), 1);
    ASSERT_TRUE(arrive("level_001"));
    EXPECT_EQ(musicPlays("Story/musStory"), 1) << "played once";
    EXPECT_FALSE(ClassStory::IsFinish) << "cleared with the story";

    // Level 1 teaches: a finger at the first icon, the start finger hidden, the hint.
    eng.runFrames(30);
    auto* select = ClassFingerSelect::FingerSelect.get();
    auto* start = ClassFingerStart::FingerStart.get();
    ASSERT_NE(select, nullptr);
    ASSERT_NE(start, nullptr);
    EXPECT_TRUE(select->gameObject()->activeSelf());
    EXPECT_FALSE(start->gameObject()->activeSelf());
    ASSERT_NE(eng.find("hintText"), nullptr);
    engine::GameObject* icon = ClassIconController::IconController->getIcon(0);
    ASSERT_NE(icon, nullptr);
    EXPECT_NEAR(eng.find("hintText")->position().x, icon->position().x, 0.01);

    // Following the fingers: the icon it points at, then where the start finger points.
    tapAt(worldOnScreen(icon->position()));
    eng.runFrames(3);
    ASSERT_TRUE(ClassFingerSelect::FingerSelect);
    EXPECT_FALSE(select->gameObject()->activeSelf());
    EXPECT_TRUE(start->gameObject()->activeSelf());
    EXPECT_EQ(eng.find("hintText"), nullptr) << "the hint leaves at the first selection";
    tapAt(worldOnScreen(start->gameObject()->position()));
    eng.runFrames(2);
    EXPECT_FALSE(ClassFingerSelect::FingerSelect) << "gone once the fire starts";
    EXPECT_FALSE(ClassFingerStart::FingerStart);
    ASSERT_TRUE(eng.runUntil([] { return engine::prefs().getInt("PassedLevel1") == 1; }, 1500))
        << "the fingers lead to a win";
}

TEST_F(Story, ATouchFinishesTheShowOnceAndPutsEveryPictureHome) {
    ASSERT_TRUE(engine::scenes().loadSceneNow("Story"));
    eng.runFrames(2);
    const engine::Vec3 parked = part("part1")->gameObject()->localPosition();
    EXPECT_FALSE(home(part("part1")));
    // A touch held for many frames, before any picture has left.
    input->press(frame() + 1, {640, 360}).release(frame() + 40, {640, 360});
    eng.runFrames(2);
    EXPECT_TRUE(ClassStory::IsFinish);
    eng.runFrames(6); // fewer than nine physics steps: still parked
    EXPECT_EQ(part("part1")->gameObject()->localPosition().x, parked.x);
    eng.runFrames(8);
    for (const char* name : kParts)
        EXPECT_TRUE(home(part(name))) << name << " at once";
    EXPECT_EQ(part("stop")->gameObject()->localScale().x, 1);
    EXPECT_FLOAT_EQ(part("stop")->gameObject()->getComponent<engine::UIImage>()->color.a, 1);
    // The pictures never fly again, though their delays pass.
    eng.runFrames(60 * 11);
    for (const char* name : kParts)
        EXPECT_TRUE(home(part(name))) << name;
    // The button fell in from the finish, not after its own long delay; it nudges itself.
    EXPECT_TRUE(next()->isTweenStart);
    tapNext();
    ASSERT_TRUE(arrive("level_001"));
}

TEST_F(Story, TheStopBurstsTextFadesInWithItsPicture) {
    ASSERT_TRUE(engine::scenes().loadSceneNow("Story"));
    auto* stop = part("stop");
    auto* image = stop->gameObject()->getComponent<engine::UIImage>();
    auto* text = stop->gameObject()->find("text")->getComponent<engine::UILabel>();
    ASSERT_TRUE(image && text);
    // Invisible, text and picture, from the first frame until the burst's own turn.
    for (int f = 0; f < 60 * 7; f += 30) {
        eng.runFrames(30);
        ASSERT_EQ(text->color.a, 0) << "frame " << f;
        ASSERT_EQ(image->color.a, 0) << "frame " << f;
    }
    ASSERT_TRUE(eng.runUntil([&] { return image->color.a > 0.4f; }, 60 * 3));
    EXPECT_FLOAT_EQ(text->color.a, image->color.a) << "the text fades with its picture";
    ASSERT_TRUE(eng.runUntil([&] { return image->color.a > 0.99f; }, 60 * 3));
    EXPECT_GT(text->color.a, 0.99f);
}

TEST_F(Story, ReturningPlayerGetsNextSoonAndAPressedNextStopsTheFinish) {
    engine::prefs().setInt("IsStoryWas", 1);
    selectorLevel1(); // the selector goes through the story every time
    ASSERT_FLOAT_EQ(next()->pauseStart, ClassPartStoryButton::kReturningPause)
        << "a returning player gets the button after one second";
    ASSERT_TRUE(eng.runUntil([&] { return home(next()); }, 60 * 3));
    EXPECT_FALSE(home(part("part6"))) << "the rest of the show is still on its way";

    // "Next" pressed within the finishing steps: the pictures are not put home.
    ClassButStoryNext::IsBtnPress = true;
    input->press(frame() + 1, {100, 100}).release(frame() + 2, {100, 100});
    eng.runFrames(20);
    EXPECT_TRUE(ClassStory::IsFinish);
    EXPECT_FALSE(home(part("part6")));

    tapNext();
    EXPECT_TRUE(ClassButStoryNext::IsBtnPress);
    ASSERT_TRUE(arrive("level_001"));
    EXPECT_EQ(active(), "level_001");
}
