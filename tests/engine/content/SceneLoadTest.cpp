// Loading the hand-written fixture map and changing scenes.
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/content/ContentTestSupport.h"
#include "engine/content/Instantiate.h"
#include "engine/content/SceneManager.h"
#include "engine/content/TiledScene.h"
#include "engine/core/Engine.h"
#include "support/TempDir.h"

using namespace engine;
using namespace contenttest;
namespace fs = std::filesystem;

namespace {

// Skips objects already marked for destruction, so an old root is not taken for a new one with the
// same name during a scene change. Returns nullptr when no live root matches.
GameObject* rootNamed(Engine& e, const std::string& name) {
    for (auto* r : e.roots())
        if (r->name() == name && !r->isDestroying()) return r;
    return nullptr;
}

// Separate checks per axis make a failure show which one is off; 1e-4 leaves room for float
// rounding.
void expectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// Position and rotation are compared in world space, scale in local space. The active flag is the
// object's own, not one worked out from its parents.
struct Expected {
    const char* name;
    Vec3 position;
    float rotation;
    Vec2 scale;
    bool active;
    const char* tag;
};

// Checks the Level_1 fixture (or Tiled's export of it) object by object.
void checkLevel1(Engine& e) {
    const Expected table[] = {
        {"BoxA", {-3, 2.5f, 0}, 0, {1, 1}, true, "wood"},
        {"BoxB", {-0.5f, -1, 0}, -90, {1, 1}, true, "wood"},
        {"Spawn", {1, 2, 0}, 0, {1, 1}, true, "egg"},
        {"EggPoly", {-2, 1, 1.5f}, 0, {2, 1}, true, "egg"},
        {"Line", {-4, -4, 1}, -30, {1, 1}, true, "egg"},
        {"Ell", {3.5f, -2.5f, 0}, 0, {1, 1}, false, "wood"},
    };
    for (auto& x : table) {
        SCOPED_TRACE(x.name);
        GameObject* o = rootNamed(e, x.name);
        // Must be fatal, because the next lines dereference the pointer. It leaves only this
        // function, so the calling test carries on with its own checks.
        ASSERT_NE(o, nullptr);
        expectNear(o->position(), x.position);
        EXPECT_NEAR(o->rotation(), x.rotation, 1e-4f);
        EXPECT_NEAR(o->localScale().x, x.scale.x, 1e-6f);
        EXPECT_NEAR(o->localScale().y, x.scale.y, 1e-6f);
        EXPECT_EQ(o->activeSelf(), x.active);
        EXPECT_EQ(o->tag(), x.tag);
    }
    // Shapes reach the components that list "size" / "points".
    auto* boxA = rootNamed(e, "BoxA")->getComponent<BodyProbe>();
    EXPECT_EQ(boxA->size, Vec2(2, 1));
    EXPECT_EQ(rootNamed(e, "Ell")->getComponent<BodyProbe>()->size, Vec2(1, 1));
    auto* poly = rootNamed(e, "EggPoly")->getComponent<BodyProbe>();
    // Fatal, since indexing a shorter vector below would be undefined behaviour.
    ASSERT_EQ(poly->points.size(), 3u);
    EXPECT_EQ(poly->points[1], Vec2(1, 0));
    EXPECT_EQ(poly->points[2], Vec2(0, 1));
    auto* line = rootNamed(e, "Line")->getComponent<BodyProbe>();
    ASSERT_EQ(line->points.size(), 3u);
    EXPECT_EQ(line->points[1], Vec2(1, 1));

    // Field values from properties, over the template's.
    EXPECT_FLOAT_EQ(poly->mass, 7);
    EXPECT_EQ(poly->count, 3);
    EXPECT_TRUE(poly->flag);
    EXPECT_EQ(poly->label, "Привет");
    EXPECT_NEAR(poly->tint.r, 1, 1e-6f);
    EXPECT_NEAR(poly->tint.g, 0, 1e-6f);
    // Colour channels run from 0 to 1, so an alpha byte of 128 becomes 128 / 255, about 0.502.
    EXPECT_NEAR(poly->tint.a, 128 / 255.0f, 1e-6f);
    EXPECT_EQ(poly->picture.path, "wood");
    EXPECT_FLOAT_EQ(boxA->mass, 2.5f); // from the template
    EXPECT_NEAR(boxA->tint.a, 128 / 255.0f, 1e-6f);

    // References: between map objects by id, inside a template by child path.
    EXPECT_EQ(poly->target.get(), rootNamed(e, "BoxA"));
    EXPECT_EQ(boxA->target.get(), rootNamed(e, "Spawn"));
    auto* boxB = rootNamed(e, "BoxB");
    // BoxB's target is its own child, while BoxA's is another map object, so both ways of
    // resolving a reference are covered.
    EXPECT_EQ(boxB->getComponent<BodyProbe>()->target.get(), boxB->find("Lid"));
    auto* link = boxB->find("Lid")->getComponent<LinkProbe>();
    // Here the reference goes from the child up to a component on its parent, so a Ref to a
    // component type has to resolve as well as one to a GameObject.
    EXPECT_EQ(link->body.get(), boxB->getComponent<BodyProbe>());
    ASSERT_EQ(link->targets.size(), 2u);
    EXPECT_EQ(link->targets[0].get(), boxB);
    // These are values relative to BoxB, which is itself moved and turned by -90, so world values
    // would not match them.
    expectNear(boxB->find("Lid")->localPosition(), {0, 0.5f, 0});
    EXPECT_FLOAT_EQ(boxB->find("Lid")->localRotation(), 15);
    EXPECT_FLOAT_EQ(boxB->find("Lid")->localScale().x, 0.5f);
}

// Member order matters: root is built before engine and destroyed after it, so the fixture folder
// stays set for the engine's whole life. SetUp clears the log because it outlives each test and
// would still hold earlier entries.
class SceneLoadTest : public ::testing::Test {
protected:
    FixtureRoot root;
    Engine engine;
    void SetUp() override { lifeLog().clear(); }
};

} // namespace

TEST_F(SceneLoadTest, FixtureMapLoadsAsWritten) {
    // Fatal, because checkLevel1 dereferences objects that exist only after a successful load. The
    // error text is printed only on failure.
    ASSERT_TRUE(scenes().loadSceneNow("Level_1")) << scenes().lastErrors().text();
    EXPECT_EQ(scenes().activeSceneName(), "Level_1");
    // The index is the scene's place in the build list, counted from 0.
    EXPECT_EQ(scenes().activeSceneIndex(), 1);
    checkLevel1(engine);
    EXPECT_EQ(scenes().sceneProperties()["music"], "Sounds/Level/Фон/musGame");
    EXPECT_NEAR(scenes().sceneProperties()["gravity"].get<double>(), -9.81, 1e-9);
    // Every active object woke; the inactive one waits until it is activated.
    EXPECT_TRUE(rootNamed(engine, "BoxA")->getComponent<BodyProbe>()->hasAwoken());
    EXPECT_FALSE(rootNamed(engine, "Ell")->getComponent<BodyProbe>()->hasAwoken());
}

// Tiled itself reads our map and writes it back; the result must load the same.
TEST_F(SceneLoadTest, MapSurvivesTiledsOwnExport) {
    // The shell's command -v exits with 0 only when it finds the program, so a machine without
    // Tiled skips this test instead of failing it.
    if (std::system("command -v tiled >/dev/null 2>&1") != 0) GTEST_SKIP() << "tiled not installed";
    fs::path tmp = fs::temp_directory_path() / ("td_tiled_" + std::to_string(::getpid()));
    // The process id keeps parallel runs apart, but ids get reused, and fs::copy reports an error
    // for files that already exist. Any leftover folder therefore goes first.
    fs::remove_all(tmp);
    fs::copy(fixtures(), tmp, fs::copy_options::recursive);
    // From inside scenes/: Tiled 1.8 writes file properties relative to its working folder.
    std::string cmd = "cd '" + (tmp / "scenes").string() +
                      "' && QT_QPA_PLATFORM=offscreen timeout 60 tiled --export-map json " +
                      "Level_1.tmj Exported.tmj >/dev/null 2>&1";
    // The offscreen platform lets Qt start without a display. An export still running after 60
    // seconds is stopped by timeout with a nonzero status, which fails here too.
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    // Replaces the root set by the fixture member, whose destructor still resets it when the test
    // ends.
    resources().setRoot(tmp.string());
    BuildList bl = scenes().buildList();
    // A scene has to be in the build list to load. The list has four entries, so this one gets
    // index 4.
    bl.scenes.push_back("Exported");
    scenes().setBuildList(bl);
    ASSERT_TRUE(scenes().loadSceneNow("Exported")) << scenes().lastErrors().text();
    checkLevel1(engine);
    fs::remove_all(tmp);
}

TEST_F(SceneLoadTest, SceneChangeKeepsSurvivorsAndDestroysTheRestFirst) {
    ASSERT_TRUE(scenes().loadSceneNow("Menu"));
    GameObject* music = rootNamed(engine, "Music");
    ASSERT_NE(music, nullptr);
    // A Ref can still be asked about its object after that object is gone, where a raw pointer
    // would dangle. Music is held as a raw pointer because it must survive as the very same
    // object.
    Ref<GameObject> menuEgg = rootNamed(engine, "MenuEgg");
    std::vector<std::string> seen;
    int id = scenes().onSceneLoaded.add(
        [&](const std::string& n, int i) { seen.push_back(n + "#" + std::to_string(i)); });

    // Drops what loading Menu logged, so the comparison below sees the scene change alone.
    lifeLog().clear();
    scenes().loadScene(2); // Level_2, at the end of the frame
    EXPECT_EQ(scenes().activeSceneName(), "Menu");
    engine.runFrame(1 / 60.0f);
    EXPECT_EQ(scenes().activeSceneName(), "Level_2");
    EXPECT_EQ(scenes().activeSceneIndex(), 2);
    EXPECT_FALSE(menuEgg);
    EXPECT_EQ(rootNamed(engine, "Music"), music);
    // Both old probes are destroyed before the first new one wakes. "Eye" appears twice because
    // each scene has an object of that name.
    EXPECT_EQ(lifeLog(), (std::vector<std::string>{"destroy Eye", "destroy MenuEgg", "awake Egg2",
                                                   "awake Eye"}));
    EXPECT_EQ(seen, std::vector<std::string>{"Level_2#2"});
    EXPECT_EQ(scenes().sceneProperties()["music"], "Sounds/Level/Фон/musGame2");
    // The handler holds a reference to the local vector seen, so it has to go before this scope
    // ends.
    scenes().onSceneLoaded.remove(id);
}

TEST_F(SceneLoadTest, RefusedSceneLeavesTheCurrentOneRunning) {
    ASSERT_TRUE(scenes().loadSceneNow("Menu"));
    // Counted before the failed load, to show later that no staged root was left behind and none
    // of Menu's was lost.
    size_t before = engine.roots().size();
    lifeLog().clear();
    EXPECT_FALSE(scenes().loadSceneNow("Broken"));
    // One reference to an id that no object has is enough to refuse the whole scene, and the error
    // names that id.
    EXPECT_NE(scenes().lastErrors().text().find("no object with id 42"), std::string::npos);
    engine.runFrame(1 / 60.0f); // the staged objects leave without ever waking
    EXPECT_EQ(scenes().activeSceneName(), "Menu");
    EXPECT_EQ(engine.roots().size(), before);
    EXPECT_NE(rootNamed(engine, "MenuEgg"), nullptr);
    EXPECT_EQ(rootNamed(engine, "FineEgg"), nullptr);
    // The log was cleared after Menu loaded, so an empty one means no probe woke or was destroyed,
    // in either scene.
    EXPECT_TRUE(lifeLog().empty());

    EXPECT_FALSE(scenes().loadSceneNow("Unlisted"));
    EXPECT_NE(
        scenes().lastErrors().text().find("scenes/Unlisted.tmj: scene \"Unlisted\" is missing "
                                          "from build.json"),
        std::string::npos);
    scenes().loadScene("Unlisted"); // ignored, logged
    // Nothing is left queued, so a later frame will not try the unlisted scene.
    EXPECT_FALSE(scenes().hasPendingLoad());
}

// Indexes start at 0, so with four scenes the last valid one is 3. Index 9 gives an empty string
// and an unknown name gives -1; callers have to test for these values.
TEST_F(SceneLoadTest, BuildListAnswers) {
    EXPECT_EQ(scenes().sceneCountInBuildSettings(), 4);
    EXPECT_EQ(scenes().sceneNameAt(1), "Level_1");
    EXPECT_EQ(scenes().sceneNameAt(9), "");
    EXPECT_EQ(scenes().buildIndexOf("Level_2"), 2);
    EXPECT_EQ(scenes().buildIndexOf("Nope"), -1);
    EXPECT_EQ(scenes().buildList().sortingLayers, (std::vector<std::string>{"Default", "rock"}));
    EXPECT_EQ(scenes().buildList().settings["siteUrl"], "https://example.org");
}

// A map file from outside the content folder plays at a build index of its own (past the end of
// the list here): a load of that index or name reads the file again, so a restart shows the map
// as it was saved last; a broken save is refused like any scene and the running one goes on.
// (Not named as a level: a level's own checks would want an egg and ground in it.)
TEST_F(SceneLoadTest, AMapFilePlaysAtItsIndexAndIsReadAgainOnEachLoad) {
    testing_support::TempDir dir;
    fs::create_directories(dir.path);
    const std::string file = (fs::path(dir.path) / "mine.tmj").string();
    auto save = [&](const std::string& eggName) {
        std::ofstream(file, std::ios::trunc)
            << R"({"type": "map", "width": 10, "height": 8, "tilewidth": 100, "tileheight": 100,
             "layers": [{"id": 1, "name": "Objects", "type": "objectgroup", "objects": [
             {"id": 1, "name": ")"
            << eggName << R"(", "type": "egg", "x": 500, "y": 400, "point": true}]}]})";
    };
    save("FirstEgg");
    scenes().setMapFile(7, "myMap", file);
    EXPECT_TRUE(scenes().hasSceneAt(7));
    EXPECT_TRUE(scenes().hasSceneAt(2));
    EXPECT_FALSE(scenes().hasSceneAt(8));
    EXPECT_EQ(scenes().buildIndexOf("myMap"), 7);
    ASSERT_TRUE(scenes().loadSceneNow(7)) << scenes().lastErrors().text();
    EXPECT_EQ(scenes().activeSceneIndex(), 7);
    EXPECT_EQ(scenes().activeSceneName(), "myMap");
    EXPECT_NE(rootNamed(engine, "FirstEgg"), nullptr);

    save("EditedEgg");
    scenes().loadScene(7); // a restart, at the end of the frame
    engine.runFrame(1 / 60.0f);
    EXPECT_EQ(rootNamed(engine, "FirstEgg"), nullptr);
    EXPECT_NE(rootNamed(engine, "EditedEgg"), nullptr);
    save("ByNameEgg");
    scenes().loadScene("myMap");
    engine.runFrame(1 / 60.0f);
    EXPECT_NE(rootNamed(engine, "ByNameEgg"), nullptr);

    std::ofstream(file, std::ios::trunc) << "{\"type\": \"map\", ";
    EXPECT_FALSE(scenes().loadSceneNow(7));
    EXPECT_NE(scenes().lastErrors().text().find(file + ": malformed JSON"), std::string::npos)
        << scenes().lastErrors().text();
    EXPECT_NE(rootNamed(engine, "ByNameEgg"), nullptr) << "the running scene goes on";

    // The build list's own scenes are untouched; an empty file ends the map's place.
    ASSERT_TRUE(scenes().loadSceneNow(2));
    EXPECT_EQ(scenes().activeSceneName(), "Level_2");
    scenes().setMapFile(7, "myMap", "");
    EXPECT_FALSE(scenes().hasSceneAt(7));
    EXPECT_EQ(scenes().buildIndexOf("myMap"), -1);
}

TEST_F(SceneLoadTest, InstantiateMakesFreshCopiesWithTheirOwnReferences) {
    GameObject* a = instantiate("box", {1, 2, 0}, 30);
    // Rotation and parent can be left out, and a TemplateRef works in place of a plain path.
    GameObject* b = instantiate(TemplateRef{"box"}, {-1, 0, 0});
    ASSERT_TRUE(a && b);
    expectNear(a->position(), {1, 2, 0});
    EXPECT_FLOAT_EQ(a->rotation(), 30);
    EXPECT_EQ(a->getComponent<BodyProbe>()->target.get(), a->find("Lid"));
    // If the copies shared references, this one would lead to the first box's Lid.
    EXPECT_EQ(b->getComponent<BodyProbe>()->target.get(), b->find("Lid"));
    // No frame has run yet, so waking happens inside instantiate itself.
    EXPECT_TRUE(a->getComponent<BodyProbe>()->hasAwoken());
    EXPECT_EQ(a->getComponent<BodyProbe>()->next.path, "egg");

    // A UTF-8 path, and a template inside a template.
    GameObject* parent = engine.createObject("Canvas");
    parent->setPosition({10, 0, 0});
    // The position is in world space even when a parent is given: (10, 1, 0) under a parent at
    // (10, 0, 0) leaves a local position of (0, 1, 0).
    GameObject* panel = instantiate("ui/Фон/panel", {10, 1, 0}, 0, parent);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->parent(), parent);
    expectNear(panel->localPosition(), {0, 1, 0});
    GameObject* inner = panel->find("InnerBox");
    ASSERT_NE(inner, nullptr);
    expectNear(inner->localPosition(), {2, 0, 0});
    // The outer template's reference reaches through the nested one to its Lid. Using at() makes
    // an empty list throw instead of reading past the end.
    EXPECT_EQ(panel->getComponent<LinkProbe>()->targets.at(0).get(), inner->find("Lid"));

    // An unknown template gives nullptr, as does a path that climbs out of the content root, so
    // callers have to check the result.
    EXPECT_EQ(instantiate("nosuch"), nullptr);
    EXPECT_EQ(instantiate("../etc/passwd"), nullptr);
}

// Bodies piled on one spot would freeze the first physics step for seconds: the scene is
// refused before anything of it wakes, quickly, and the scene that ran runs on.
TEST(SceneLoadCrowdTest, PiledSceneIsRefusedAndTheCurrentOneRunsOn) {
    // Uses the crowd folder beside content, so the shared fixture with its fixed root does not fit
    // here.
    resources().setRoot((fs::path(fixtures()).parent_path() / "crowd").string());
    {
        // The inner block destroys the engine before the root is reset below.
        Engine engine;
        ASSERT_TRUE(scenes().loadSceneNow("Start")) << scenes().lastErrors().text();
        const size_t before = engine.roots().size();
        // A steady clock is not moved by changes to the system time, so the measured span holds.
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(scenes().loadSceneNow("Crowd"));
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_LT(seconds, 5.0);
        EXPECT_NE(scenes().lastErrors().text().find(
                      "scenes/Crowd.tmj: at least 4000 pairs of bodies overlap at start; at "
                      "most 1000 can be simulated"),
                  std::string::npos)
            << scenes().lastErrors().text();
        // Three frames make 0.05 seconds of game time, in which at least one fixed step has to
        // run. That shows Start is still being simulated, and the refused scene's objects have had
        // time to leave before roots are counted.
        engine.runFrames(3, 1 / 60.0f);
        EXPECT_EQ(scenes().activeSceneName(), "Start");
        EXPECT_EQ(engine.roots().size(), before);
        EXPECT_GT(engine.time().fixedStepCount, 0u);
    }
    resources().resetRoot();
}
