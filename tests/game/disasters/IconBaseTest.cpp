// The icon base in a running level: picking by the pointer, selection and its events, the
// highlight, the countdown of a timed icon, and the order of the events of a disaster's end.
#include <string>
#include <vector>

#include "tests/scenarios/LevelRig.h"

#include "engine/content/Instantiate.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "game/disasters/ClassBaseIconDisaster.h"
#include "game/disasters/ClassIconController.h"
#include "game/disasters/ClassNameDisasterSlider.h"
#include "game/progress/ClassNumLevel.h"

using engine::GameObject;
using engine::Vec3;

namespace {

// Records one event name.
template <const std::string_view& Name> class On : public engine::Component {
public:
    // Must be set before the listener is subscribed, since hear() uses it unchecked. All recorders
    // of a test point at the same vector, which keeps posts of different events in the order they
    // came.
    std::vector<std::string>* log = nullptr;
    uint64_t lastStep = 0;
    // Builds one entry from the event's name and the sender's object name, such as
    // "DISASTER_SELECTED iconWind". The cast is not checked, so this listener suits only events
    // whose sender is a GameObject.
    void hear(NotificationCenter::Arg a) {
        log->push_back(std::string(Name) + " " + static_cast<GameObject*>(a)->name());
        lastStep = engine().time().fixedStepCount;
    }
};

// Sets up a level with chosen icons, sends presses through the input at their screen position, and
// collects the bus events in one log. Tests place the icons first, then start recording, then tap.
struct IconBase : scenario::LevelRig {
    std::vector<std::string> events;

    // Creates one listener object per event name. The name is a template argument because the
    // callback receives only the sender, so hear() could not otherwise tell which event it got.
    template <const std::string_view& Name> On<Name>* record() {
        auto* c = eng.createObject("log")->addComponent<On<Name>>();
        c->log = &events;
        NotificationCenter::getI().addCallback(Name, {c, &On<Name>::hear});
        return c;
    }
    // Posts made before this call are not in the log, so tests call it ahead of their first tap.
    void recordAll() {
        // The big level number leaves at the first selection and takes itself off the bus
        // then, so a listener after it would miss that one post: send it on its way first.
        for (auto* n : eng.findObjectsOfType<ClassNumLevel>())
            n->startAlpha0(nullptr);
        record<ClassBaseIconDisaster::DISASTER_SELECTED>();
        record<ClassBaseIconDisaster::DISASTER_UNSELECTED>();
        record<ClassBaseIconDisaster::DISASTER_START>();
        record<ClassBaseIconDisaster::DISASTER_OVER>();
        record<ClassIconController::DISASTERS_COUNT_OVER>();
        record<ClassIconController::DISASTER_ACTION_FINISHED>();
        record<Egg::EGG_MOUSE_DOWN>();
    }
    // Icons of the game's templates placed before the bar's first layout, then settled.
    std::vector<ClassBaseIconDisaster*> level(std::vector<const char*> templates) {
        loadNow(4);
        std::vector<ClassBaseIconDisaster*> icons;
        float x = -5;
        for (const char* t : templates) {
            GameObject* o = engine::instantiate(t, {x, 3, 0});
            // Cuts the six characters of "icons/", so "icons/iconWind" becomes "iconWind", the
            // name the logged events are compared with.
            o->setName(std::string(t).substr(6));
            icons.push_back(o->getComponent<ClassBaseIconDisaster>());
            // Different x values keep the bar in the order of the template list, because the
            // controller sorts icons by x.
            x += 1;
        }
        // Gives the first layout time to finish: a press on an icon is ignored while the bar is
        // sliding.
        frames(30);
        return icons;
    }
    // Input is scheduled by absolute frame number, so n counts from the current frame.
    uint64_t at(uint64_t n) const { return eng.time().frameCount + n; }
    // The press lands on the next frame and the release two frames later. Five frames are run, so
    // both have been handled when the call returns and the caller can check the result at once.
    void tap(Vec3 world) {
        const Vec3 p = engine::Camera::main()->worldToScreenPoint(world);
        input->press(at(1), {p.x, p.y});
        input->release(at(3), {p.x, p.y});
        frames(5);
    }
    // The offset is in world units from the icon's centre and lets a test press beside the icon
    // instead of on it.
    void tap(ClassBaseIconDisaster* icon, Vec3 off = {}) {
        tap(icon->gameObject()->position() + off);
    }
    ClassIconController* bar() { return ClassIconController::IconController.get(); }
};

using Log = std::vector<std::string>;

} // namespace

TEST_F(IconBase, PressSelectsAndUnselectsWithHighlightBannerAndEvents) {
    auto icons = level({"icons/iconWind", "icons/iconFlood"});
    ClassBaseIconDisaster* wind = icons[0];
    recordAll();
    GameObject* ring = wind->picObvodka.get();
    ASSERT_NE(ring, nullptr);
    EXPECT_FALSE(ring->activeSelf());

    // The offset is about 0.58 long (the root of 0.25 + 0.09), well off the centre but still
    // inside the picking radius.
    tap(wind, {-0.5f, 0.3f, 0}); // within 0.9
    EXPECT_TRUE(wind->isActivate);
    EXPECT_EQ(events, (Log{"DISASTER_SELECTED iconWind"}));
    EXPECT_TRUE(ring->activeSelf());
    EXPECT_NEAR(wind->gameObject()->localScale().x, wind->startScale * 1.1f, 1e-5f);
    const auto* ringSprite = ring->getComponent<engine::SpriteRenderer>();
    EXPECT_NEAR(ringSprite->color.g, 235 / 255.0f, 1e-3f) << "yellow";
    // The ring is drawn one order below the icon's picture, so it shows around the icon and does
    // not cover it.
    EXPECT_EQ(wind->render->sortingOrder, ringSprite->sortingOrder + 1);
    ASSERT_NE(ClassNameDisasterSlider::m_instance.get(), nullptr);
    EXPECT_EQ(ClassNameDisasterSlider::m_instance->nameDisasterEnglish, "WIND");
    EXPECT_EQ(ClassNameDisasterSlider::m_instance->textDisaster->text, "Wind");
    EXPECT_EQ(wind->textTimerW->text, "10") << "a timed icon shows its full count";

    tap(wind);
    EXPECT_FALSE(wind->isActivate);
    EXPECT_FALSE(ring->activeSelf());
    // Compared exactly: the scale has to return to the stored startScale itself, as a remainder of
    // rounding would add up over repeated selections.
    EXPECT_EQ(wind->gameObject()->localScale().x, wind->startScale);
    EXPECT_EQ(ClassNameDisasterSlider::m_instance->textDisaster->text, "");
    EXPECT_EQ(events, (Log{"DISASTER_SELECTED iconWind", "DISASTER_UNSELECTED iconWind"}));
    // Unselecting moves the icon back to the idle list, so both icons are idle again and none is
    // selected.
    EXPECT_EQ(bar()->arrIconDisasterSelected.size(), 0u);
    EXPECT_EQ(bar()->arrSortedIconDisasters.size(), 2u);
}

TEST_F(IconBase, TheNearerIconTakesThePressAndAFarPressGoesToTheEggs) {
    auto icons = level({"icons/iconWind", "icons/iconEarthquake"});
    recordAll();
    const float gap = icons[1]->gameObject()->position().x - icons[0]->gameObject()->position().x;
    // The point is 0.6 of the gap from the first icon and 0.4 from the second. With a gap of 1.2
    // that makes 0.72 and 0.48, so distance alone decides, not the order in the bar.
    tap(icons[0], {gap * 0.6f, 0, 0}); // both within 0.9, the second nearer
    EXPECT_FALSE(icons[0]->isActivate);
    EXPECT_TRUE(icons[1]->isActivate);

    // A press on an egg also leaves the selection alone, which the last check confirms.
    tap(eng.find("EggB")->position());
    EXPECT_EQ(events, (Log{"DISASTER_SELECTED iconEarthquake", "EGG_MOUSE_DOWN EggB"}))
        << "a press 0.9 or more from every icon is the eggs'";
    EXPECT_TRUE(icons[1]->isActivate);
}

TEST_F(IconBase, SelectingAnotherIconDropsTheIdleSelectionButNotARunningOne) {
    auto icons = level({"icons/iconWind", "icons/iconEarthquake", "icons/iconLandslide"});
    ClassBaseIconDisaster *a = icons[0], *b = icons[1], *c = icons[2];
    recordAll();
    tap(a);
    tap(b);
    EXPECT_FALSE(a->isActivate) << "dropped without an unselect event";
    EXPECT_TRUE(b->isActivate);
    EXPECT_EQ(events, (Log{"DISASTER_SELECTED iconWind", "DISASTER_SELECTED iconEarthquake"}));
    ASSERT_EQ(bar()->arrIconDisasterSelected.size(), 1u);
    EXPECT_EQ(bar()->arrIconDisasterSelected[0].get(), b->gameObject());

    // Started by a direct call, so the test needs no second press to aim or confirm. The second
    // argument is the number of countdown ticks.
    b->setStartDisaster(false, 10); // running
    tap(c);
    EXPECT_TRUE(b->isActivate) << "a running disaster keeps going";
    EXPECT_TRUE(b->isStarted);
    // The quake may destroy itself when it is stopped. From here on it is reached through this
    // reference, which turns null, and no longer through b.
    engine::Ref<ClassBaseIconDisaster> running(b);
    c->setStartDisaster(false, 10); // the landslide is the one disaster that stops a quake
    frames(3);                      // the base lets the other selection go one physics step later
    // Stopped: closed and dimmed, and a used-up quake leaves the bar.
    EXPECT_TRUE(!running || (!running->isActivate && !running->isOpen));
    EXPECT_EQ(ClassBaseIconDisaster::GetNameStartedDisasters(),
              (std::vector<std::string>{"LANDSLIDE"}))
        << "the stopped quake is no longer among the started disasters";
}

// Counts physics steps from inside a component, as a check once per frame could miss the text of a
// tick or miscount the steps.
TEST_F(IconBase, TimedIconCountsDownInTicksOf18StepsAndEndsOnTheLast) {
    auto icons = level({"icons/iconWind", "icons/iconEpidemic"});
    // The wind counts down in the base class's ticks and also ends by its own stop.
    ClassBaseIconDisaster* timed = icons[0];
    recordAll();
    tap(timed);
    // Drops the selection event, so the final comparison holds only what the start and the end
    // post.
    events.clear();
    timed->setStartDisaster(true, 15);
    EXPECT_EQ(timed->textTimerW->text, "10");
    int stepsRun = 0;
    std::vector<std::string> shown;
    // Both references turn null with their objects. The watcher keeps running after the icon is
    // gone and tests ref before it touches either.
    engine::Ref<ClassBaseIconDisaster> ref(timed);
    engine::Ref<engine::TextRenderer> text(timed->textTimerB.get());
    // Equal to the count passed to the start, so the first entry is made when the first tick
    // lowers it to 14.
    int lastWork = 15;
    // Each tick writes the number before the icon can end: read it in the same physics step.
    auto* watch = eng.createObject("watch");
    struct Watch : engine::Component {
        std::function<void()> fn;
        void fixedUpdate() override { fn(); }
    };
    // fixedUpdate() calls fn without a check, so it has to be assigned before the next frame runs.
    // It captures locals by reference, which is fine while frames are run only inside this test.
    watch->addComponent<Watch>()->fn = [&] {
        // The second condition counts the step in which the countdown reaches 0, when the icon may
        // already have cleared isStarted.
        if (ref && (ref->isStarted || ref->timeWork == 0)) ++stepsRun;
        if (ref && ref->timeWork != lastWork) {
            lastWork = ref->timeWork;
            shown.push_back(text->text);
        }
    };
    ASSERT_TRUE(until([&] { return !ref; }, 600));
    EXPECT_EQ(stepsRun, 270) << "fifteen ticks of 18 steps";
    // The text is the remaining ticks scaled to a count of 10 and rounded down: 14 * 10 / 15 is
    // 9.33 and shows 9, while 13 and 12 both show 8. That is why some numbers appear twice. At 0
    // remaining ticks the text is empty.
    EXPECT_EQ(shown,
              (Log{"9", "8", "8", "7", "6", "6", "5", "4", "4", "3", "2", "2", "1", "0", ""}))
        << "the fifteenth tick shows 0 and ends the icon, its number with it";
    // The controller reports the finished action before the icon posts its own end. No
    // DISASTERS_COUNT_OVER comes, because the epidemic icon is still in the bar.
    EXPECT_EQ(events, (Log{"DISASTER_START iconWind", "DISASTER_ACTION_FINISHED disasterControler",
                           "DISASTER_OVER iconWind"}));
    frames(2);
    EXPECT_EQ(bar()->arrAllIcons.size(), 1u) << "the used icon left the bar";
    // The remaining icon closes the gap by sliding, so its position is compared only after isMove
    // has dropped.
    ASSERT_TRUE(until(
        [&] { return !bar()->arrAllIcons[0]->getComponent<ClassBaseIconDisaster>()->isMove; }, 60));
    EXPECT_NEAR(bar()->arrAllIcons[0]->position().x, bar()->xStartIconPos, 1e-3f) << "slid left";
}

TEST_F(IconBase, APressWhileTheBarSlidesIsIgnored) {
    loadNow(4);
    GameObject* o = engine::instantiate("icons/iconWind", {-5, 3, 0});
    auto* wind = o->getComponent<ClassBaseIconDisaster>();
    frames(2);
    // The slide is begun by hand and setActivate() is called in the same frame, so the icon is
    // certain to be moving at that moment.
    wind->startMoveTo({0, 0, 0}, 0.5f, {1, 0, 0});
    ASSERT_TRUE(ClassBaseIconDisaster::GetIsAnyIconMove());
    wind->setActivate();
    EXPECT_FALSE(wind->isActivate);
}
