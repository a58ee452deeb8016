// A press that an icon claims never reaches the eggs, and the claim lasts one press.
#include <string>
#include <vector>

#include "tests/scenarios/LevelRig.h"

#include "engine/render/Camera.h"
#include "game/disasters/ClassBaseIconDisaster.h"

namespace {

// Listens to both the raw press and the egg's own event, so it can claim the first and notice
// whether the second still comes.
struct Claimer : engine::Component {
    bool claim = false;
    std::vector<std::string> log;
    // Called for the level's mouse-down event. Setting the flag here is enough to keep the press
    // from the eggs, with no real icon under the pointer.
    void down(NotificationCenter::Arg) {
        // Stands in for the icon that wins the press.
        if (claim) ClassBaseIconDisaster::IsMouseEventHappened = true;
    }
    void eggDown(NotificationCenter::Arg) { log.push_back("egg down"); }
};

struct IconPressClaim : scenario::LevelRig {};

} // namespace

TEST_F(IconPressClaim, ClaimedPressSkipsTheEggsAndIsClearedAfter) {
    load(4);
    frames(60);
    auto* c = eng.createObject("claimer")->addComponent<Claimer>();
    auto& bus = NotificationCenter::getI();
    bus.addCallback(ClassLevelController::EVENT_MOUSE_DOWN, {c, &Claimer::down});
    bus.addCallback(Egg::EGG_MOUSE_DOWN, {c, &Claimer::eggDown});
    engine::Vec3 p = engine::Camera::main()->worldToScreenPoint(eng.find("EggB")->position());
    // Input takes absolute frame numbers. Press and release fall on frames 2 and 4 of the six that
    // are run.
    const auto at = [&](uint64_t n) { return eng.time().frameCount + n; };

    c->claim = true;
    input->press(at(2), {p.x, p.y});
    input->release(at(4), {p.x, p.y});
    frames(6);
    EXPECT_TRUE(c->log.empty()) << "the icon took the press";
    EXPECT_FALSE(ClassBaseIconDisaster::IsMouseEventHappened) << "cleared after the press";

    // The same press without a claim has to reach the egg. This shows that the empty log above
    // came from the claim and not from a press that missed.
    c->claim = false;
    input->press(at(2), {p.x, p.y});
    input->release(at(4), {p.x, p.y});
    frames(6);
    EXPECT_EQ(c->log, (std::vector<std::string>{"egg down"}));
}

TEST(IconBaseStaticTest, ClearStatic) {
    // Both values are moved away from their defaults first. The layer order goes back to 2, not to
    // 0.
    ClassBaseIconDisaster::LayerOrder = 14;
    ClassBaseIconDisaster::IsMouseEventHappened = true;
    ClassBaseIconDisaster::ClearStatic();
    EXPECT_EQ(ClassBaseIconDisaster::LayerOrder, 2);
    EXPECT_FALSE(ClassBaseIconDisaster::IsMouseEventHappened);
}
