/*
 * Checks the keeper of the icon bar in a bare engine without a level, by calling its methods
 * directly and reading its lists. Icons are collected and sorted on the controller's first physics
 * step, so a test creates its icons, then the controller, and runs at least two frames before it
 * selects, starts or ends anything. Selecting moves an icon from the idle list to the selected
 * one, and unselecting moves it back. What the controller asks of the icons goes to one log and
 * what it posts on the bus to another. The bus and several members are static, so the fixture
 * resets them around each test.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/Instantiate.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/NotificationCenter.h"
#include "game/disasters/ClassBaseIconDisaster.h"
#include "game/disasters/ClassIconController.h"

using engine::Engine;
using engine::GameObject;
using engine::Vec3;

namespace {

// Global because icons are made by addComponent without arguments. It points at the running
// fixture's list between SetUp and TearDown and is null otherwise, which makes log() do nothing.
std::vector<std::string>* gCalls = nullptr;

// An icon that records what the bar's keeper asks of it.
class Icon : public ClassBaseIconDisaster {
public:
    // Runs the base version too, so the icon is really deactivated. The two overrides below only
    // record, which leaves the icon in the state the test gave it.
    void setDeactivate() override {
        log("deactivate");
        ClassBaseIconDisaster::setDeactivate();
    }
    // Nothing is stopped here: a running icon that gets the offer stays started and selected, so
    // later checks still find it in the list.
    void setDeactivateByStartedOtherDisaster(ClassBaseIconDisaster* other) override {
        log("offered:" + (other ? other->gameObject()->name() : std::string("none")));
    }
    void setTimer0() override { log("timer0"); }

private:
    // Entries read "A deactivate" or "B offered:D", with the icon that was asked first.
    void log(const std::string& what) {
        if (gCalls) gCalls->push_back(gameObject()->name() + " " + what);
    }
};

// Keeps the names of the two controller events in the order they arrive, and the sender of the
// latest one.
struct EventLog : engine::Component {
    std::vector<std::string> heard;
    GameObject* lastSender = nullptr;
    void countOver(NotificationCenter::Arg a) { note("DISASTERS_COUNT_OVER", a); }
    void actionFinished(NotificationCenter::Arg a) { note("DISASTER_ACTION_FINISHED", a); }
    // The checked cast leaves lastSender null when the sender is not a GameObject.
    void note(const char* what, NotificationCenter::Arg a) {
        heard.push_back(what);
        lastSender = dynamic_cast<GameObject*>(a);
    }
};

// Holds the engine and both logs. The order of the members matters: calls is declared after eng
// and is therefore destroyed before it.
struct IconControllerTest : ::testing::Test {
    Engine eng;
    std::vector<std::string> calls;
    EventLog* events = nullptr;

    void SetUp() override {
        gCalls = &calls;
        // Static, so a value from an earlier layout would otherwise still be there when the test
        // without icons expects 0.
        ClassIconController::RightXIcons = 0;
        events = eng.createObject("listener")->addComponent<EventLog>();
        auto& bus = NotificationCenter::getI();
        bus.addCallback(ClassIconController::DISASTERS_COUNT_OVER,
                        NotificationCenter::callback(events, &EventLog::countOver));
        bus.addCallback(ClassIconController::DISASTER_ACTION_FINISHED,
                        NotificationCenter::callback(events, &EventLog::actionFinished));
    }
    void TearDown() override {
        // The bus outlives the fixture, and its callbacks point at the listener that is about to
        // be destroyed with the engine.
        NotificationCenter::getI().clearCallbacks();
        // The engine and its icons are destroyed after calls is gone. With the pointer cleared, an
        // icon that logs during its destruction cannot write to a dead vector.
        gCalls = nullptr;
    }

    // The sprite is optional: tests of the lists do without one, while the layout test passes one
    // because it checks the measured icon size.
    Icon* icon(const char* name, float x, float y = 0, const char* sprite = nullptr) {
        GameObject* o = eng.createObject(name);
        o->setTag("disaster");
        o->setPosition({x, y, 0});
        if (sprite) o->addComponent<engine::SpriteRenderer>()->setSprite(sprite);
        return o->addComponent<Icon>();
    }
    // A 1280 x 720 screen with half-height 5 has a half-width of 5 * 1280 / 720, about 8.89.
    void camera() {
        engine::Screen::setSize(1280, 720);
        GameObject* cam = eng.createObject("Main Camera");
        cam->setTag("MainCamera");
        cam->setPosition({0, 0, -10});
        cam->addComponent<engine::Camera>()->orthographicSize = 5;
    }
    ClassIconController* controller() {
        return eng.createObject("disasterControler")->addComponent<ClassIconController>();
    }
    // Turns a list into names for comparison. A destroyed icon shows as "(gone)" and is not
    // dereferenced.
    static std::vector<std::string> names(const std::vector<ClassIconController::IconRef>& l) {
        std::vector<std::string> out;
        for (auto& r : l)
            out.push_back(r ? r->name() : "(gone)");
        return out;
    }
    using Names = std::vector<std::string>;
};

} // namespace

TEST_F(IconControllerTest, OrdersTheBarByXAfterOnePhysicsStep) {
    icon("at5", 5);
    icon("atMinus3", -3);
    icon("at1", 1);
    icon("at1b", 1); // same x as at1, listed later
    ClassIconController* c = controller();
    eng.runFrames(1); // 1/60 s: no physics step yet
    EXPECT_EQ(ClassIconController::IconController.get(), c);
    EXPECT_TRUE(c->arrAllIcons.empty()) << "idle until the first physics step has passed";
    // The second frame brings the time to 1/30 s, by which the first physics step has run.
    eng.runFrames(1);
    // Equal x values keep the order in which the icons were made, so at1 stays ahead of at1b.
    EXPECT_EQ(names(c->arrAllIcons), (Names{"atMinus3", "at1", "at1b", "at5"}));
    EXPECT_EQ(names(c->arrSortedIconDisasters), names(c->arrAllIcons));
    EXPECT_TRUE(c->arrIconDisasterSelected.empty());
    EXPECT_EQ(c->getIcon(0)->name(), "atMinus3");
    EXPECT_EQ(c->getIcon(99)->name(), "at5") << "past the end: the last idle icon";
}

TEST_F(IconControllerTest, IconFarRightDoesNotHangTheOrdering) {
    // 3e9 is beyond the largest 32-bit int, about 2.147e9, yet it has to sort like any other
    // position.
    icon("far", 3e9f);
    icon("near", 0);
    ClassIconController* c = controller();
    eng.runFrames(3);
    EXPECT_EQ(names(c->arrAllIcons), (Names{"near", "far"}));
}

TEST_F(IconControllerTest, LevelWithoutIcons) {
    ClassIconController* c = controller();
    eng.runFrames(3);
    EXPECT_TRUE(c->arrAllIcons.empty());
    EXPECT_EQ(ClassIconController::RightXIcons, 0);
    EXPECT_EQ(c->getIcon(0), nullptr);
    // With an empty bar even a null icon is accepted, and neither of the two events is posted.
    c->iconOver(nullptr);
    EXPECT_TRUE(events->heard.empty());
}

TEST_F(IconControllerTest, SelectingDropsTheOneNotRunning) {
    Icon* a = icon("A", 0);
    Icon* b = icon("B", 1);
    Icon* d = icon("D", 2);
    ClassIconController* c = controller();
    eng.runFrames(2);

    c->iconSelected(a->gameObject());
    EXPECT_EQ(names(c->arrIconDisasterSelected), (Names{"A"}));
    EXPECT_EQ(names(c->arrSortedIconDisasters), (Names{"B", "D"}));

    // B while A is not running: A is dropped (deactivated, back at the end of the idle list).
    c->iconSelected(b->gameObject());
    EXPECT_EQ(calls, (Names{"A deactivate"}));
    EXPECT_EQ(names(c->arrIconDisasterSelected), (Names{"B"}));
    EXPECT_EQ(names(c->arrSortedIconDisasters), (Names{"D", "A"}));

    // B runs; selecting D keeps B, the newest selection first.
    b->isStarted = true;
    // Cleared so that the next check covers only the selection of D.
    calls.clear();
    c->iconSelected(d->gameObject());
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(names(c->arrIconDisasterSelected), (Names{"D", "B"}));

    // D starts: the running B is offered the end of its disaster, D itself is not.
    d->isStarted = true;
    c->iconStarted(d->gameObject());
    EXPECT_EQ(calls, (Names{"B offered:D"}));

    // Unselecting puts an icon back at the end of the idle list, once.
    c->iconUnselected(d->gameObject());
    c->iconUnselected(d->gameObject());
    EXPECT_EQ(names(c->arrIconDisasterSelected), (Names{"B"}));
    // After D was selected the idle list held only A. The first unselect appends D and the second
    // finds nothing to move, so D does not appear twice.
    EXPECT_EQ(names(c->arrSortedIconDisasters), (Names{"A", "D"}));
    EXPECT_EQ(c->getIcon(0)->name(), "A");
}

TEST_F(IconControllerTest, LevelPassedEndsTheSelectedCountdowns) {
    Icon* a = icon("A", 0);
    Icon* b = icon("B", 1);
    icon("C", 2);
    ClassIconController* c = controller();
    eng.runFrames(2);
    // A started icon counts as working disaster, an idle one does not: the answer turns true only
    // after A is selected and marked as started.
    EXPECT_FALSE(c->getIsExistsWorkedDisaster());
    c->iconSelected(a->gameObject());
    a->isStarted = true;
    EXPECT_TRUE(c->getIsExistsWorkedDisaster());
    c->iconSelected(b->gameObject());
    c->stopAllDisastersIfLevelPassed();
    // Asked in the order of the selected list, newest first. C was never selected and gets no
    // call.
    EXPECT_EQ(calls, (Names{"B timer0", "A timer0"}));
}

TEST_F(IconControllerTest, IconOverClosesTheBarAndPostsInOrder) {
    Icon* a = icon("A", 0);
    Icon* b = icon("B", 1);
    ClassIconController* c = controller();
    eng.runFrames(2);
    // Taken while the icon lives, because the later calls need the object and not the component.
    GameObject* aObj = a->gameObject();

    c->iconSelected(aObj);
    a->isStarted = true;
    // The lists are updated and the event posted within this call, while the object itself
    // survives until its next frame. That is why a->isLive can still be read below.
    c->iconOver(aObj);
    EXPECT_FALSE(a->isLive);
    EXPECT_EQ(names(c->arrAllIcons), (Names{"B"}));
    EXPECT_TRUE(c->arrIconDisasterSelected.empty());
    EXPECT_EQ(events->heard, (Names{"DISASTER_ACTION_FINISHED"}));
    EXPECT_EQ(events->lastSender, c->gameObject());

    // A disaster that reports its end twice: nothing to remove, the event comes again.
    c->iconOver(aObj);
    EXPECT_EQ(events->heard, (Names{"DISASTER_ACTION_FINISHED", "DISASTER_ACTION_FINISHED"}));

    // Made before the frame that destroys the object. After that frame a and aObj point at nothing
    // valid, and only this reference may be tested.
    engine::Ref<GameObject> aRef(aObj);
    eng.runFrames(1);
    EXPECT_FALSE(aRef) << "A removed itself in its next frame";
    EXPECT_EQ(ClassBaseIconDisaster::ArrIconDisasterObjClass.size(), 1u);
    events->heard.clear();
    c->iconOver(b->gameObject());
    // B was the last icon, so the event for the empty bar is posted as well, ahead of the one for
    // the finished action. B had not even been selected, which iconOver() does not require.
    EXPECT_EQ(events->heard, (Names{"DISASTERS_COUNT_OVER", "DISASTER_ACTION_FINISHED"}));
    EXPECT_TRUE(c->arrAllIcons.empty());

    // The bar is empty: a late report changes nothing and posts nothing.
    events->heard.clear();
    c->iconOver(b->gameObject());
    EXPECT_TRUE(events->heard.empty());
}

TEST_F(IconControllerTest, DestroyResetsTheShared) {
    icon("A", 0);
    ClassIconController* c = controller();
    eng.runFrames(2);
    // Any value other than 0 will do: it makes the reset visible.
    ClassIconController::coursVeter = -1;
    eng.destroy(c->gameObject());
    eng.runFrames(1);
    EXPECT_EQ(ClassIconController::IconController.get(), nullptr);
    EXPECT_EQ(ClassIconController::coursVeter, 0);
}

TEST_F(IconControllerTest, TemplateBuildsTheController) {
    GameObject* o = engine::instantiate("disasterControler");
    ASSERT_NE(o, nullptr);
    EXPECT_NE(o->getComponent<ClassIconController>(), nullptr);
}

// A 16:9 screen, camera half-height 5: the top-right corner is (80/9, 5). Icons of 1 x 1.
TEST_F(IconControllerTest, LayoutFromTheTopLeftAndTheGapClosing) {
    camera();
    // The icons are made in a different order from their x and at different heights, so both the
    // sorting and the common y must come from the layout.
    Icon* a = icon("atMinus3", -3, -2, "icons/iconFire");
    Icon* b = icon("at5", 5, 0, "icons/iconWind");
    Icon* d = icon("at1", 1, 3, "icons/iconHail");
    ClassIconController* c = controller();
    eng.runFrames(2);
    ASSERT_EQ(names(c->arrAllIcons), (Names{"atMinus3", "at1", "at5"}));
    EXPECT_NEAR(c->rectIcon.width, 1, 1e-4);
    EXPECT_NEAR(c->rectIcon.height, 1, 1e-4);
    const float right = 80.0f / 9, top = 5;
    // The half-width is 80/9, so x0 is 1.0526 - 8.8889, about -7.836, and y is 5 - 0.8333, about
    // 4.167.
    const float x0 = 1 / 0.95f - right, y = top - 1 / 1.2f;
    EXPECT_NEAR(c->xStartIconPos, x0, 1e-4);
    EXPECT_NEAR(c->yIconPos, y, 1e-4);
    // Three slots of 1.2 plus a margin of 0.3 beyond x0 give about -3.936.
    EXPECT_NEAR(ClassIconController::RightXIcons, x0 + 3 * 1.2f + 0.3f, 1e-4);

    eng.runFrames(30); // the first layout jumps (0.01 s smoothing)
    const struct {
        Icon* icon;
        int slot;
    } slots[] = {{a, 0}, {d, 1}, {b, 2}};
    for (const auto& s : slots) {
        EXPECT_FALSE(s.icon->isMove);
        // Slots are 1.2 apart, which puts the icons at about -7.836, -6.636 and -5.436.
        EXPECT_NEAR(s.icon->gameObject()->position().x, x0 + 1.2f * s.slot, 1e-3)
            << s.icon->gameObject()->name();
        EXPECT_NEAR(s.icon->gameObject()->position().y, y, 1e-3);
    }

    // The middle icon is used up: the one to its right slides left into its slot.
    c->iconOver(d->gameObject());
    // The right edge follows at once, one slot less at about -5.136, although the icon has yet to
    // slide.
    EXPECT_NEAR(ClassIconController::RightXIcons, x0 + 2 * 1.2f + 0.3f, 1e-4);
    eng.runFrames(2);
    EXPECT_TRUE(b->isMove) << "slides over 0.12 s, not a jump";
    EXPECT_GT(b->gameObject()->position().x, x0 + 1.2f + 0.05f);
    eng.runFrames(60);
    EXPECT_FALSE(b->isMove);
    EXPECT_NEAR(b->gameObject()->position().x, x0 + 1.2f, 1e-3);
    EXPECT_NEAR(a->gameObject()->position().x, x0, 1e-3);
}

// A new window size (or F11) lays the bar out again along the new top of the screen.
TEST_F(IconControllerTest, ResizedScreenLaysTheBarOutAgain) {
    camera();
    icon("a", 0);
    icon("b", 1);
    ClassIconController* c = controller();
    eng.runFrames(30);
    const float wideTop = c->yIconPos;
    const float wideLeft = c->xStartIconPos;
    engine::Camera::main()->orthographicSize = 6; // as the level controller does for the shape
    engine::Screen::setSize(900, 900);
    eng.runFrames(30);
    EXPECT_FLOAT_EQ(c->yIconPos, wideTop + 1) << "the top moved from 5 to 6";
    // The half-width goes from about 8.889 to 6 on the square screen, so the left edge and the
    // first icon move right by about 2.889.
    EXPECT_FLOAT_EQ(c->xStartIconPos, wideLeft + 5 * 1280.0f / 720 - 6) << "the left edge too";
    EXPECT_NEAR(eng.find("a")->position().y, c->yIconPos, 1e-3f);
    EXPECT_NEAR(eng.find("a")->position().x, c->xStartIconPos, 1e-3f);
    // The screen size is static and would carry over into tests that run later.
    engine::Screen::setSize(1280, 720);
}
