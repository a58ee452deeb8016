// The fire icon and its meteor in a running level: arming on the release, presses that launch
// nothing, the launch at the press's x far above the screen, the icon's end with the bar's
// events in their order, and the meteor's single burst into a fire blast.
#include <string>
#include <vector>

#include "tests/scenarios/LevelRig.h"

#include "engine/content/Instantiate.h"
#include "engine/render/Camera.h"
#include "game/disasters/ClassFireDisasterIcon.h"
#include "game/disasters/ClassFlyingFire.h"
#include "game/disasters/ClassIconController.h"
#include "game/menus/ClassBaseButton.h"
#include "game/world/ClassBlowFire.h"

using engine::GameObject;
using engine::Vec3;

namespace {

class Events : public engine::Component {
public:
    std::vector<std::string> log;
    void start_(NotificationCenter::Arg) { log.push_back("start"); }
    void countOver(NotificationCenter::Arg) { log.push_back("count over"); }
    void finished(NotificationCenter::Arg) { log.push_back("finished"); }
    void over(NotificationCenter::Arg) { log.push_back("over"); }
    void listen() {
        auto& bus = NotificationCenter::getI();
        bus.addCallback(ClassBaseIconDisaster::DISASTER_START, {this, &Events::start_});
        bus.addCallback(ClassIconController::DISASTERS_COUNT_OVER, {this, &Events::countOver});
        bus.addCallback(ClassIconController::DISASTER_ACTION_FINISHED, {this, &Events::finished});
        bus.addCallback(ClassBaseIconDisaster::DISASTER_OVER, {this, &Events::over});
    }
};

struct FireIcon : scenario::LevelRig {
    ClassFireDisasterIcon* icon = nullptr;
    engine::Ref<GameObject> iconObj;
    Events* events = nullptr;

    void SetUp() override {
        loadNow(4);
        GameObject* o = engine::instantiate("icons/iconFire", {-5, 3, 0});
        icon = o->getComponent<ClassFireDisasterIcon>();
        iconObj = o;
        frames(30);
        events = eng.createObject("events")->addComponent<Events>();
        events->listen();
    }
    std::vector<ClassFlyingFire*> meteors() { return eng.findObjectsOfType<ClassFlyingFire>(); }
    float top() const { return engine::Camera::main()->orthographicSize; }
};

} // namespace

TEST_F(FireIcon, PressesThatLaunchNothing) {
    EXPECT_EQ(icon->nameDisaster, "FIRE");
    tap(icon->gameObject()->position());
    ASSERT_TRUE(icon->isActivate);
    // In the band of the bar, below the top edge.
    tap({2, top() - 0.5f, 0});
    EXPECT_TRUE(meteors().empty());
    EXPECT_TRUE(icon->isActivate) << "still armed";
    // On the fire icon itself: it unselects.
    tap(icon->gameObject()->position());
    EXPECT_FALSE(icon->isActivate);
    EXPECT_TRUE(meteors().empty());
    // Armed again, a press while a button of the interface is held launches nothing.
    tap(icon->gameObject()->position());
    ASSERT_TRUE(icon->isActivate);
    ClassBaseButton::IsMouseDown = true;
    tap({0, 0, 0});
    ClassBaseButton::IsMouseDown = false;
    EXPECT_TRUE(meteors().empty());
    EXPECT_TRUE(icon->isActivate) << "still armed";
    tap(icon->gameObject()->position());
    // Unselected, a press on the scene does nothing either.
    tap({0, 0, 0});
    EXPECT_TRUE(meteors().empty());
    EXPECT_TRUE(events->log.empty());
}

TEST_F(FireIcon, ThePressBelowTheBarDropsOneMeteorAndUsesTheIconUp) {
    tap(icon->gameObject()->position());
    tap({1.5f, -2, 0}); // the y of the press plays no part
    auto m = meteors();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_NEAR(m[0]->gameObject()->position().x, 1.5f, 0.02f);
    EXPECT_GT(m[0]->gameObject()->position().y, top() * 2.2f) << "it starts 2.5 times the top up";
    // The last icon: the bar is empty before the action is reported finished, all at launch.
    EXPECT_EQ(events->log, (std::vector<std::string>{"start", "count over", "finished", "over"}));
    EXPECT_FALSE(iconObj) << "the used icon left";
    EXPECT_TRUE(ClassIconController::IconController->arrAllIcons.empty());
    EXPECT_TRUE(ClassBaseIconDisaster::GetNameStartedDisasters().empty());
}

TEST_F(FireIcon, TheMeteorBurstsOnceOnItsFirstContactAndGoes) {
    tap(icon->gameObject()->position());
    tap({2, 0, 0});
    engine::Ref<ClassFlyingFire> meteor(meteors().at(0));
    ASSERT_TRUE(until([&] { return meteor && meteor->isStartBlow; }, 300));
    EXPECT_FALSE(meteor->body) << "no body after the burst: it stays where it hit";
    EXPECT_EQ(eng.findObjectsOfType<ClassBlowFire>().size(), 1u);
    frames(20);
    EXPECT_LE(eng.findObjectsOfType<ClassBlowFire>().size(), 1u) << "one blast only";
    // The trail dies down, then the rock goes; the blast ends with its animation.
    ASSERT_TRUE(until([&] { return !meteor; }, 300));
    EXPECT_TRUE(eng.findObjectsOfType<ClassBlowFire>().empty());
}
