// Each level as the game loads it, played headless for 300 frames without input: the
// structure must come to rest without anything cracking or breaking, every egg must be in
// the egg registry, and nothing may have dropped, sunk or slid away from where the map put it.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/content/BuildList.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/store/Prefs.h"
#include "game/checks/LevelCheck.h"
#include "game/core/ClassLevelController.h"
#include "game/core/NotificationCenter.h"
#include "game/disasters/ClassTutorialFingers.h"
#include "game/eggs/Egg.h"
#include "game/world/ClassDestroyObjects.h"
#include "game/world/ClassDynamicObjects.h"
#include "game/world/ClassOskolkiMasloAll.h"
#include "game/world/ClassOskolok.h"
#include "tests/scenarios/FixtureScenes.h"

namespace {

constexpr int kFrames = 300;
constexpr int kRestSteps = 30;
constexpr float kRestSpeed = 0.1f;
// The maps allow for Box2D's contact skin (about a centimetre per contact); anything farther
// off was placed floating or sunk into its support.
constexpr float kMaxDrift = 0.02f;

struct Level : ::testing::TestWithParam<int> {
    engine::Engine eng;
    engine::ScriptedInput* input = nullptr;
    std::vector<float> stepSpeeds; // MaxSpeed of every physics step, in order

    void SetUp() override {
        if (const char* dir = std::getenv("TD_CONTENT_DIR"))
            engine::Resources::instance().setRoot(dir);
        // The same modules a headless run of the game has.
        engine::Screen::setSize(1280, 720);
        engine::Renderer::installOffscreen(eng, 1280, 720, false);
        input = &engine::ScriptedInput::install(eng);
        engine::audio::AudioSystem::install(eng, true);
        engine::Prefs::install(eng, engine::Prefs::openInMemory());
        NotificationCenter::getI().clearCallbacks();
        ClassDynamicObjects::MaxSpeed = 0;
        // After the solver of each step: the step's largest speed, then a fresh count.
        eng.addHook(
            engine::Phase::PhysicsStep,
            [this] {
                stepSpeeds.push_back(ClassDynamicObjects::MaxSpeed);
                ClassDynamicObjects::MaxSpeed = 0;
            },
            1000);
    }
    void TearDown() override { NotificationCenter::getI().clearCallbacks(); }
};

TEST_P(Level, SettlesWholeAndStill) {
    const int n = GetParam();
    ASSERT_TRUE(engine::scenes().loadSceneNow(n)) << "level " << n << " was refused";
    ASSERT_EQ(engine::scenes().activeSceneIndex(), n);
    ASSERT_NE(engine::Camera::main(), nullptr);

    // Where the map placed every movable body.
    std::map<engine::GameObject*, engine::Vec3> placed;
    for (auto* rb : eng.findObjectsOfType<engine::Rigidbody2D>())
        if (rb->type() == engine::BodyType::Dynamic)
            placed[rb->gameObject()] = rb->gameObject()->position();
    const auto breakables = eng.findObjectsOfType<ClassDestroyObjects>();
    ASSERT_FALSE(breakables.empty());

    eng.runFrames(kFrames, 1.0f / 60.0f);

    // At rest: the last 30 physics steps all below the resting speed.
    ASSERT_GE(stepSpeeds.size(), static_cast<size_t>(kRestSteps + 20));
    for (size_t i = stepSpeeds.size() - kRestSteps; i < stepSpeeds.size(); ++i)
        EXPECT_LT(stepSpeeds[i], kRestSpeed) << "physics step " << i << " of level " << n;

    // Whole: nothing cracked, began to break or left play; no fragments anywhere.
    const auto after = eng.findObjectsOfType<ClassDestroyObjects>();
    EXPECT_EQ(after.size(), breakables.size()) << "a breakable object left level " << n;
    for (auto* d : after) {
        EXPECT_FALSE(d->isCrakStart) << d->gameObject()->name() << " cracked in level " << n;
        EXPECT_FALSE(d->isDestroyStart) << d->gameObject()->name() << " broke in level " << n;
        EXPECT_TRUE(d->isLive) << d->gameObject()->name();
    }
    EXPECT_TRUE(eng.findObjectsOfType<ClassOskolok>(true).empty()) << "fragments in level " << n;
    EXPECT_TRUE(eng.findObjectsOfType<ClassOskolkiMasloAll>(true).empty());

    // The level is run by its controller, and every egg of the map is in the egg registry.
    EXPECT_NE(ClassLevelController::LevelController.get(), nullptr);
    EXPECT_EQ(ClassLevelController::NumLevel, n);
    const auto eggs = eng.findAllWithTag("egg");
    EXPECT_FALSE(eggs.empty());
    EXPECT_EQ(Egg::ArrEggsObjClass.size(), eggs.size());
    for (auto* o : eggs) {
        Egg* egg = o->getComponent<Egg>();
        ASSERT_NE(egg, nullptr) << o->name() << " is tagged egg but is no Egg";
        EXPECT_NE(std::find(Egg::ArrEggsObjClass.begin(), Egg::ArrEggsObjClass.end(), egg),
                  Egg::ArrEggsObjClass.end());
        EXPECT_FALSE(egg->isDied);
    }

    // The bar is laid out along the top, inside the screen, and clear of the whole scene.
    const float halfH = engine::Camera::main()->orthographicSize;
    const float halfW = engine::Camera::main()->halfWidth();
    float barBottom = halfH, sceneTop = -halfH;
    const auto icons = eng.findAllWithTag("disaster");
    EXPECT_FALSE(icons.empty());
    for (auto* r : eng.findObjectsOfType<engine::SpriteRenderer>()) {
        if (!r->currentSprite()) continue;
        // The tutorial's hint and fingers point at the bar on purpose.
        if (r->gameObject()->getComponentInParent<ClassHintText>() ||
            r->gameObject()->getComponentInParent<ClassFingerBase>())
            continue;
        const engine::Rect b = r->bounds();
        if (r->gameObject()->compareTag("disaster")) {
            barBottom = std::min(barBottom, b.min.y);
            EXPECT_LE(b.max.y, halfH) << r->gameObject()->name() << " sticks out at the top";
            EXPECT_GE(b.min.x, -halfW) << r->gameObject()->name() << " sticks out at the left";
        } else if (!r->gameObject()->compareTag("ground") && b.size().x < 2 * halfW) {
            // The background and the ground run past the edges; the rest must be seen.
            sceneTop = std::max(sceneTop, b.max.y);
            EXPECT_GE(b.min.x, -halfW) << r->gameObject()->name() << " is off the screen";
            EXPECT_LE(b.max.x, halfW) << r->gameObject()->name() << " is off the screen";
        }
    }
    EXPECT_LT(sceneTop, barBottom) << "the icon bar covers the top of level " << n;

    // Placed resting: nothing fell onto its support, sank into it or slid off.
    for (auto& [obj, pos] : placed) {
        engine::Vec3 now = obj->position();
        EXPECT_LT(std::hypot(now.x - pos.x, now.y - pos.y), kMaxDrift)
            << obj->name() << " moved from (" << pos.x << ", " << pos.y << ") to (" << now.x << ", "
            << now.y << ") in level " << n;
    }
}

// A press on the settled level becomes one press event on the bus, and the egg under the
// pointer claims it; the release likewise.
class BusLog : public engine::Component {
public:
    std::vector<std::string> log;
    void listen() {
        auto& bus = NotificationCenter::getI();
        bus.addCallback(ClassLevelController::EVENT_MOUSE_DOWN, {this, &BusLog::down});
        bus.addCallback(ClassLevelController::EVENT_MOUSE_UP, {this, &BusLog::up});
        bus.addCallback(Egg::EGG_MOUSE_DOWN, {this, &BusLog::eggDown});
        bus.addCallback(Egg::EGG_MOUSE_UP, {this, &BusLog::eggUp});
    }
    void down(NotificationCenter::Arg) { log.push_back("down"); }
    void up(NotificationCenter::Arg) { log.push_back("up"); }
    void eggDown(NotificationCenter::Arg a) { log.push_back("egg down " + nameOf(a)); }
    void eggUp(NotificationCenter::Arg a) { log.push_back("egg up " + nameOf(a)); }
    static std::string nameOf(NotificationCenter::Arg a) {
        return a ? static_cast<engine::GameObject*>(a)->name() : "?";
    }
};

TEST_F(Level, PressOnAnEggReachesTheBusAndTheEgg) {
    scenario::FixtureScenes old;
    old.use("fire"); // its egg2 stands alone on the ground
    ASSERT_TRUE(engine::scenes().loadSceneNow(1));
    eng.runFrames(60, 1.0f / 60.0f);
    auto* bus = eng.createObject("log")->addComponent<BusLog>();
    bus->listen();
    engine::GameObject* egg = eng.find("egg2");
    ASSERT_NE(egg, nullptr);
    const engine::Vec3 p = engine::Camera::main()->worldToScreenPoint(egg->position());
    const uint64_t f = eng.time().frameCount;
    input->press(f + 2, {p.x, p.y});
    input->release(f + 10, {p.x, p.y});
    eng.runFrames(20, 1.0f / 60.0f);
    EXPECT_EQ(bus->log, (std::vector<std::string>{"down", "egg down egg2", "up", "egg up egg2"}));
}

// The same checks see a fault: a tower's roof dropped onto its glass from 1.5 units up.
TEST_F(Level, DroppedRoofIsSeenBreakingGlass) {
    scenario::FixtureScenes old;
    old.use("fire"); // a plank roof on two panes
    ASSERT_TRUE(engine::scenes().loadSceneNow(1));
    engine::GameObject* roof = nullptr;
    for (auto* d : eng.findObjectsOfType<ClassDestroyObjects>())
        if (d->gameObject()->compareTag("wood") &&
            (!roof || d->gameObject()->position().y > roof->position().y))
            roof = d->gameObject();
    ASSERT_NE(roof, nullptr);
    int panes = 0;
    for (auto* d : eng.findObjectsOfType<ClassDestroyObjects>())
        if (d->gameObject()->compareTag("glass")) ++panes;
    ASSERT_EQ(panes, 2) << "the roof stands on two panes";
    for (auto* d : eng.findObjectsOfType<ClassDestroyObjects>()) {
        engine::GameObject* o = d->gameObject();
        if (o->position().y >= roof->position().y)
            o->setPosition(o->position() + engine::Vec3(0, 1.5f, 0));
    }
    eng.runFrames(kFrames, 1.0f / 60.0f);
    // Broken panes leave play once their fragments have faded; a cracked one stays.
    int whole = 0;
    for (auto* d : eng.findObjectsOfType<ClassDestroyObjects>(true))
        if (d->gameObject()->compareTag("glass") && !d->isCrakStart && !d->isDestroyStart) ++whole;
    EXPECT_LT(whole, 2);
}

// Every level of the build list, by its index: the maps named level_NNN.
std::vector<int> levelsOfTheBuildList() {
    if (const char* dir = std::getenv("TD_CONTENT_DIR")) engine::Resources::instance().setRoot(dir);
    engine::ErrorList errors;
    const engine::BuildList bl = engine::loadBuildList(errors);
    std::vector<int> out;
    for (size_t i = 0; i < bl.scenes.size(); ++i)
        if (levelcheck::levelNumber(bl.scenes[i]) >= 0) out.push_back(static_cast<int>(i));
    engine::Resources::instance().resetRoot();
    return out;
}

std::string sceneAt(int index) {
    engine::ErrorList errors;
    const engine::BuildList bl = engine::loadBuildList(errors);
    return index < static_cast<int>(bl.scenes.size()) ? bl.scenes[index] : "?";
}

INSTANTIATE_TEST_SUITE_P(Maps, Level, ::testing::ValuesIn(levelsOfTheBuildList()),
                         [](const auto& info) { return sceneAt(info.param); });

// An empty list would pass with nothing run; the build list always holds levels.
TEST(LevelList, TheBuildListHoldsLevels) {
    EXPECT_FALSE(levelsOfTheBuildList().empty());
}

} // namespace
