// Pointer and app-state handling of a level, and the restart hint.
#include <vector>

#include "tests/scenarios/LevelRig.h"

#include "engine/render/Camera.h"
#include "game/core/ClassBaseGameObject.h"
#include "game/menus/ClassSliderYesNoMain.h"
#include "game/progress/ClassSliderPause.h"
#include "game/text_sound/ClassLocalizeText.h"

using scenario::LevelRig;

namespace {

// Records level-wide and egg events in a single list, so a test can compare their order as well as
// their number.
class EventLog : public engine::Component {
public:
    std::vector<std::string> log;
    void down(NotificationCenter::Arg) { log.push_back("down"); }
    void up(NotificationCenter::Arg) { log.push_back("up"); }
    void eggDown(NotificationCenter::Arg a) {
        // The cast is unchecked: it relies on the event being posted with the egg's game object as
        // its argument. The name tells which egg was hit.
        log.push_back("egg down " + static_cast<engine::GameObject*>(a)->name());
    }
    void eggUp(NotificationCenter::Arg a) {
        log.push_back("egg up " + static_cast<engine::GameObject*>(a)->name());
    }
    void listen() {
        auto& bus = NotificationCenter::getI();
        bus.addCallback(ClassLevelController::EVENT_MOUSE_DOWN, {this, &EventLog::down});
        bus.addCallback(ClassLevelController::EVENT_MOUSE_UP, {this, &EventLog::up});
        bus.addCallback(Egg::EGG_MOUSE_DOWN, {this, &EventLog::eggDown});
        bus.addCallback(Egg::EGG_MOUSE_UP, {this, &EventLog::eggUp});
    }
};

struct LevelInput : LevelRig {
    EventLog* events = nullptr;
    // Call it after load and the settling frames, so that the log holds just the events of the
    // test's own input. The engine owns the object; events only points to its component.
    void watch() {
        events = eng.createObject("log")->addComponent<EventLog>();
        events->listen();
    }
    // Gives the place at the time of the call and does not follow a moving object, so let the eggs
    // come to rest first.
    engine::Vec2 screenOf(const char* name) {
        engine::Vec3 p = engine::Camera::main()->worldToScreenPoint(eng.find(name)->position());
        return {p.x, p.y};
    }
    uint64_t frame() const { return eng.time().frameCount; }
};

using Log = std::vector<std::string>;

} // namespace

TEST_F(LevelInput, OneEventPerPressAndReleaseAndNoneWhilePaused) {
    load(4);
    frames(30);
    watch();
    input->press(frame() + 2, {100, 700});
    input->release(frame() + 12, {100, 700});
    frames(20);
    EXPECT_EQ(events->log, (Log{"down", "up"})) << "held for ten frames: one press, one release";

    // Emptied first, so that the check below speaks of the paused stretch alone.
    events->log.clear();
    ClassBaseGameObject::SetPauseResumeGameToAll(true);
    input->press(frame() + 2, {100, 700});
    input->release(frame() + 6, {100, 700});
    frames(10);
    EXPECT_TRUE(events->log.empty());
    // The pause was set for all objects through a static call, so it is lifted again before the
    // test ends.
    ClassBaseGameObject::SetPauseResumeGameToAll(false);
}

TEST_F(LevelInput, APressOnAnEggReachesThatEgg) {
    load(4);
    frames(60);
    watch();
    const engine::Vec2 onB = screenOf("EggB");
    input->press(frame() + 2, onB);
    input->release(frame() + 4, onB);
    frames(6);
    // The whole list is compared: the level's event comes before the egg's on press and on
    // release, and an event from the other egg would fail it too.
    EXPECT_EQ(events->log, (Log{"down", "egg down EggB", "up", "egg up EggB"}));
}

TEST_F(LevelInput, LosingFocusOpensThePauseOnceAcrossBackgroundAndReturn) {
    ClassLevelController* lc = load(4);
    frames(5);
    input->focus(frame() + 1, false);
    frames(2);
    EXPECT_TRUE(lc->isPaused);
    ASSERT_TRUE(ClassSliderPause::SliderPause) << "the pause panel was opened";
    // As if the player had closed it while away.
    eng.destroy(ClassSliderPause::SliderPause->mainParent.get());
    // Gives the destruction a frame to take effect; after it SliderPause reads as empty.
    frames(1);
    ASSERT_FALSE(ClassSliderPause::SliderPause);
    // The events of a return from the background, one per frame: paused, resumed, focus back.
    // Focus was already lost above, and that loss opened the one panel allowed.
    input->pause(frame() + 1, true);
    input->pause(frame() + 2, false);
    input->focus(frame() + 3, true);
    frames(5);
    EXPECT_FALSE(ClassSliderPause::SliderPause)
        << "coming back from the background opens no second panel";
    EXPECT_FALSE(lc->isPaused);
}

TEST_F(LevelInput, RestartHintAfterTwoRestartsShowsOnceAfter24Steps) {
    // The counter is static, so it is zeroed to let the checks below use plain totals.
    ClassSliderYesNoMain::CountShown = 0;
    // A restart fades out and reloads the level.
    auto restart = [&] {
        // A restart fades the screen itself, so the fade of the previous scene change has to be
        // over before the next one is asked for.
        ASSERT_TRUE(until([&] { return !AutoFade::IsFading; }, 60)) << "the last change ended";
        // The reference turns empty when the old controller is destroyed, which marks the reload;
        // a raw pointer could not show that.
        engine::Ref<ClassLevelController> old(ClassLevelController::LevelController.get());
        old->RESET();
        ASSERT_TRUE(until([&] { return !old; }, 30)); // the new level starts in the next frame
    };
    load(5);
    frames(3);
    restart();
    restart(); // the third start of level 5, after two restarts
    ASSERT_EQ(ClassLevelController::CountReset, 2);
    // Taken before the new level has run a frame, so the difference counts from its very start.
    const uint64_t s0 = steps();
    ASSERT_TRUE(until([&] { return ClassSliderYesNoMain::CountShown > 0; }, 60));
    // Physics runs 50 steps a second against 60 frames, so 24 steps are 0.48 s or about 29 frames,
    // well inside the limit of 60.
    EXPECT_EQ(steps() - s0, 24u);
    const auto& r = ClassSliderYesNoMain::LastRequest;
    // The expected text goes through the same lookup by key, so the check does not depend on the
    // language.
    EXPECT_EQ(r.text, ClassLocalizeText::GetText("If you stuck\non a level\nUSE 'NEXT LEVEL'"));
    EXPECT_TRUE(r.isShowOk);
    EXPECT_FALSE(r.isShowClose);
    EXPECT_TRUE(r.isStartWithMove);
    EXPECT_EQ(r.timeWaitToClose, 0);
    EXPECT_EQ(r.fontSize, 32);
    EXPECT_EQ(key("IS_WAS_FIRST_RESET"), 1);
    // The hint also sets the restart count back to zero, so the restarts below count from the
    // beginning.
    EXPECT_EQ(ClassLevelController::CountReset, 0);
    ASSERT_TRUE(until([&] { return !AutoFade::IsFading; }, 60));

    // Three restarts go past the two that brought up the hint, so its absence is not for want of
    // restarts.
    for (int i = 0; i < 3; ++i)
        restart();
    // 60 frames are 50 physics steps, past the 24 after which a second hint would have come.
    frames(60);
    EXPECT_EQ(ClassSliderYesNoMain::CountShown, 1) << "shown once until the progress is cleared";
}
