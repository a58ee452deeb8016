// `--check-content` warnings and refusals on level maps: a small level built of the real
// templates, broken one way per case; the sound level must give no warning at all.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/content/ContentCheck.h"
#include "engine/content/Resources.h"
#include "game/checks/LevelCheck.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// A point object at world (x, y) on the 14 x 8 map of 100 px tiles.
json point(int id, const std::string& type, float x, float y) {
    return {{"id", id},           {"name", type.substr(type.rfind('/') + 1)},
            {"type", type},       {"x", 700 + 100 * x},
            {"y", 400 - 100 * y}, {"point", true}};
}

// Camera, controller, ground whose top is at y = -2, an egg resting on it, one icon, the
// background of level 1's range.
json soundLevel() {
    json objects = json::array(
        {point(1, "MainCamera", 0, 0), point(2, "LevelController", 0, 0),
         point(3, "ground/groundFlat", 0, -2.5f), point(4, "eggs/egg", 0, -2 + 0.43f + 0.012f),
         point(5, "icons/iconFire", -5.5f, 3), point(6, "fons/levelFon1", 0, 0)});
    return {{"type", "map"},
            {"version", "1.8"},
            {"orientation", "orthogonal"},
            {"infinite", false},
            {"width", 14},
            {"height", 8},
            {"tilewidth", 100},
            {"tileheight", 100},
            {"layers", json::array({{{"id", 1}, {"type", "objectgroup"}, {"objects", objects}}})}};
}

json& object(json& map, int id) {
    for (auto& o : map["layers"][0]["objects"])
        if (o["id"] == id) return o;
    throw std::runtime_error("no object " + std::to_string(id));
}

void drop(json& map, int id) {
    auto& objs = map["layers"][0]["objects"];
    for (size_t i = 0; i < objs.size(); ++i)
        if (objs[i]["id"] == id) objs.erase(i);
}

// A content folder of its own: the real templates and sprites, our build list and map.
struct LevelCheck : ::testing::Test {
    fs::path dir;
    json realTags;
    LevelCheck() {
        const char* env = std::getenv("TD_CONTENT_DIR");
        fs::path real = env ? env : TD_SOURCE_DIR "/content";
        // The templates are the real ones, so their tags are too.
        realTags = json::parse(std::ifstream(real / "build.json")).at("tags");
        dir =
            fs::temp_directory_path() /
            ("td-levelcheck-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "scenes");
        for (auto& e : fs::directory_iterator(real))
            if (e.path().filename() != "scenes" && e.path().filename() != "build.json")
                fs::create_directory_symlink(e.path(), dir / e.path().filename());
        writeBuildList({"Preloader", "level_001"});
    }
    ~LevelCheck() override {
        engine::resources().resetRoot();
        fs::remove_all(dir);
    }
    void writeBuildList(const std::vector<std::string>& scenes) {
        json tags = realTags;
        std::ofstream(dir / "build.json") << json{
            {"scenes", scenes},
            {"sortingLayers", {"Default", "rock", "lineRock", "icons"}},
            {"tags", tags}}.dump();
    }
    // The warnings of checking one map; its errors must be none.
    std::string warningsOf(const json& map, const std::string& name = "level_001") {
        fs::path file = dir / "scenes" / (name + ".tmj");
        std::ofstream(file) << map.dump();
        engine::ErrorList warnings;
        engine::ErrorList errors = engine::checkContent(dir.string(), file.string(), &warnings);
        EXPECT_TRUE(errors.empty()) << errors.text();
        return warnings.text();
    }
};

TEST_F(LevelCheck, SoundLevelHasNoWarning) {
    EXPECT_EQ(warningsOf(soundLevel()), "");
}

struct Breakage {
    const char* what;
    std::function<void(json&)> breakIt;
    const char* warning; // a part of the one warning expected
};

TEST_F(LevelCheck, EachBreakageIsWarnedOnceNamingWhere) {
    const Breakage cases[] = {
        {"no controller", [](json& m) { drop(m, 2); }, "level_001.tmj: no level controller"},
        {"no camera", [](json& m) { drop(m, 1); }, "level_001.tmj: no main camera"},
        {"no icon", [](json& m) { drop(m, 5); }, "level_001.tmj: no disaster icon"},
        {"egg off the right edge", [](json& m) { object(m, 4)["x"] = 700 + 100 * 6.5f; },
         "object 4 \"egg\": lies outside the camera view"},
        {"egg in the icon bar", [](json& m) { object(m, 4)["y"] = 400 - 100 * 2.6f; },
         "object 4 \"egg\": reaches into the icon bar"},
        {"weightless egg",
         [](json& m) {
             object(m, 4)["properties"] =
                 json::array({{{"name", "Rigidbody2D.mass"}, {"type", "float"}, {"value", 0}}});
         },
         "object 4 \"egg\": field \"Rigidbody2D.mass\" is 0"},
        {"the background of another range",
         [](json& m) { object(m, 6)["type"] = "fons/levelFon3"; },
         "object 6 \"levelFon1\": places background 3 (\"fons/levelFon3\"), but level 1 shows "
         "background 1"},
        {"egg sunk into the ground",
         [](json& m) { object(m, 4)["y"] = 400 - 100 * (-2 + 0.43f - 0.1f); },
         "overlaps object 3 \"groundFlat\" by 0.1"},
    };
    for (auto& c : cases) {
        json map = soundLevel();
        c.breakIt(map);
        std::string w = warningsOf(map);
        EXPECT_NE(w.find(c.warning), std::string::npos) << c.what << ":\n" << w;
        EXPECT_EQ(std::count(w.begin(), w.end(), '\n'), 1) << c.what << ":\n" << w;
    }
}

// A level whose egg or ground is missing, or came out as an empty object, is refused: it would
// be won, or lost, with no input.
TEST_F(LevelCheck, ALevelWithoutEggOrGroundIsRefused) {
    const Breakage cases[] = {
        {"no egg", [](json& m) { drop(m, 4); }, "level_001.tmj: no egg with a collider"},
        {"egg without its type", [](json& m) { object(m, 4).erase("type"); },
         "level_001.tmj: no egg with a collider"},
        {"no ground", [](json& m) { drop(m, 3); }, "level_001.tmj: no ground"},
        {"ground without its type", [](json& m) { object(m, 3).erase("type"); },
         "level_001.tmj: no ground: no object tagged \"ground\" or \"rock\" has a collider"},
    };
    for (auto& c : cases) {
        json map = soundLevel();
        c.breakIt(map);
        fs::path file = dir / "scenes" / "level_001.tmj";
        std::ofstream(file) << map.dump();
        const std::string errors = engine::checkContent(dir.string(), file.string()).text();
        EXPECT_NE(errors.find(c.warning), std::string::npos) << c.what << ":\n" << errors;
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << c.what << ":\n" << errors;
    }
}

// A preloader whose build list lacks the menu would keep the player in it for good.
TEST_F(LevelCheck, APreloaderWithNowhereToGoIsRefused) {
    // The game's own preloader scene, under build lists with and without the menu.
    const json preloader =
        json::parse(std::ifstream(fs::path(TD_SOURCE_DIR) / "content/scenes/Preloader.tmj"));
    fs::path file = dir / "scenes" / "Preloader.tmj";
    std::ofstream(file) << preloader.dump();
    std::ofstream(dir / "scenes" / "Menu.tmj") << soundLevel().dump();
    auto errorsOf = [&] { return engine::checkContent(dir.string(), file.string()).text(); };
    writeBuildList({"Preloader", "level_001"});
    EXPECT_NE(errorsOf().find("the preloader goes on to \"Menu\", which build.json does not list"),
              std::string::npos)
        << errorsOf();
    writeBuildList({"Preloader", "level_001", "Menu"});
    EXPECT_EQ(errorsOf(), "");
}

TEST_F(LevelCheck, APileIsToldPairByPairOnlyUpToTheLimit) {
    // Six eggs at one spot: fifteen pairs, under the load's refusal but past the warning limit.
    json map = soundLevel();
    for (int id = 10; id < 16; ++id)
        map["layers"][0]["objects"].push_back(point(id, "eggs/egg", 2, 0));
    std::string w = warningsOf(map);
    EXPECT_EQ(std::count(w.begin(), w.end(), '\n'), levelcheck::kMaxOverlapWarnings + 1) << w;
    EXPECT_NE(w.find("5 more pairs of bodies overlap at the start (15 in all)"), std::string::npos)
        << w;
}

TEST_F(LevelCheck, ContactSkinAndNonLevelScenesAreLeftAlone) {
    // Resting a centimetre deep is Box2D's skin, not an overlap.
    json map = soundLevel();
    object(map, 4)["y"] = 400 - 100 * (-2 + 0.43f - 0.01f);
    EXPECT_EQ(warningsOf(map), "");
    // A menu or test scene is not a level: an empty one is fine.
    writeBuildList({"Preloader", "level_001", "Menu"});
    json menu = soundLevel();
    menu["layers"][0]["objects"] = json::array();
    EXPECT_EQ(warningsOf(menu, "Menu"), "");
}

TEST_F(LevelCheck, LevelAtAnotherIndexThanItsNumber) {
    writeBuildList({"Preloader", "level_002", "level_001"});
    EXPECT_NE(warningsOf(soundLevel())
                  .find("the build list has level_001 at index 2, so "
                        "--level 1 starts \"level_002\""),
              std::string::npos);
}

TEST_F(LevelCheck, ABackgroundOfAnotherRangeIsNamedWithTheOneTheLevelShows) {
    struct Case {
        const char* scene;
        int placed;
        const char* warning; // "" for none
    };
    const Case cases[] = {
        {"level_001", 1, ""},
        {"level_001", 3,
         "level_001.tmj: object 6 \"levelFon1\": places background 3 (\"fons/levelFon3\"), but "
         "level 1 shows background 1 (levels 1-28, 119-136): place \"fons/levelFon1\""},
        {"level_120", 1, ""},
        {"level_030", 2, ""},
        {"level_030", 1, "level 30 shows background 2 (levels 29-49, 137-152)"},
        {"level_100", 4, ""},
        {"level_100", 3, "level 100 shows background 4 (levels 94-118)"},
        {"level_200", 3, ""},
        {"level_200", 4, "level 200 shows background 3 (levels 50-93, 153 on)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " with background " + std::to_string(c.placed));
        // Each at the index of its number.
        std::vector<std::string> scenes{"Preloader"};
        while (scenes.size() <= 200)
            scenes.push_back("other_" + std::to_string(scenes.size()));
        scenes[levelcheck::levelNumber(c.scene)] = c.scene;
        writeBuildList(scenes);
        json map = soundLevel();
        object(map, 6)["type"] = "fons/levelFon" + std::to_string(c.placed); // the map's own
        const std::string w = warningsOf(map, c.scene);
        if (!*c.warning) {
            EXPECT_EQ(w, "");
            continue;
        }
        EXPECT_NE(w.find(c.warning), std::string::npos) << w;
        EXPECT_EQ(std::count(w.begin(), w.end(), '\n'), 1) << w;
    }
}

TEST_F(LevelCheck, WarningsKeepExitZeroAndAreCountedOnStdout) {
    json map = soundLevel();
    drop(map, 5);
    fs::path file = dir / "scenes" / "level_001.tmj";
    std::ofstream(file) << map.dump();
    ::testing::internal::CaptureStdout();
    int rc = engine::runContentCheck(dir.string(), file.string());
    std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(rc, 0);
    EXPECT_NE(out.find("warning: scenes/level_001.tmj: no disaster icon"), std::string::npos)
        << out;
    EXPECT_NE(out.find(", 1 warning\n"), std::string::npos) << out;
}

TEST(LevelNumber, FromSceneName) {
    EXPECT_EQ(levelcheck::levelNumber("level_001"), 1);
    EXPECT_EQ(levelcheck::levelNumber("level_120"), 120);
    EXPECT_EQ(levelcheck::levelNumber("Level_1-s"), -1);
    EXPECT_EQ(levelcheck::levelNumber("level_"), -1);
    EXPECT_EQ(levelcheck::levelNumber("level_1a"), -1);
}

} // namespace
