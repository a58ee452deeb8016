// A level whose bodies start piled on one spot is refused when the player picks it: the
// selector fades back in and keeps answering, and nothing of the level is left behind.
#include <filesystem>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/scenarios/MenuRig.h"

#include "engine/content/Resources.h"
#include "engine/content/SceneManager.h"
#include "engine/store/Prefs.h"
#include "game/core/AutoFade.h"
#include "game/eggs/Egg.h"
#include "game/progress/ClassIconLevel.h"

namespace fs = std::filesystem;

namespace {

constexpr int kLevel = 2; // its map is swapped for three hundred eggs on one spot

std::string fixturesDir() {
    const char* f = std::getenv("TD_FIXTURES_DIR");
    return f ? f : TD_SOURCE_DIR "/tests/fixtures";
}

// The real content with one level's map replaced, all by links in a folder of the test's own.
struct CrowdedLevel : scenario::MenuRig {
    fs::path root = fs::temp_directory_path() / ("td_crowded_" + std::to_string(::getpid()));
    CrowdedLevel() {
        const fs::path content = engine::resources().root();
        fs::remove_all(root);
        fs::create_directories(root / "scenes");
        for (auto& e : fs::directory_iterator(content))
            if (e.path().filename() != "scenes")
                fs::create_directory_symlink(e.path(), root / e.path().filename());
        const std::string crowded = "level_00" + std::to_string(kLevel) + ".tmj";
        for (auto& e : fs::directory_iterator(content / "scenes"))
            if (e.path().filename() != crowded)
                fs::create_symlink(e.path(), root / "scenes" / e.path().filename());
        fs::create_symlink(fs::path(fixturesDir()) / "crowd/eggs.tmj", root / "scenes" / crowded);
        engine::resources().setRoot(root.string());
        engine::scenes().reloadBuildList();
    }
    ~CrowdedLevel() override {
        engine::resources().resetRoot();
        fs::remove_all(root);
    }
};

} // namespace

TEST_F(CrowdedLevel, PickingItKeepsTheSelectorRunning) {
    engine::prefs().setInt("NumCurrentLevel", kLevel);
    engine::prefs().setInt("OpenLevel" + std::to_string(kLevel), 1);
    ASSERT_TRUE(engine::scenes().loadSceneNow("Selector_1"));
    eng.runFrames(10);
    ClassIconLevel* icon = nullptr;
    for (auto* i : ClassIconLevel::ArrIcons)
        if (i->numLevel == kLevel) icon = i;
    ASSERT_NE(icon, nullptr);
    ASSERT_TRUE(icon->isOpen);

    icon->clickSelect();
    ASSERT_TRUE(AutoFade::IsFading);
    ASSERT_TRUE(eng.runUntil([] { return !AutoFade::IsFading; }, 400)) << "the fade ends";
    EXPECT_EQ(active(), "Selector_1");
    EXPECT_NE(engine::scenes().lastErrors().text().find(
                  "scenes/level_002.tmj: at least 4000 pairs of bodies overlap at start; at most "
                  "1000 can be simulated"),
              std::string::npos)
        << engine::scenes().lastErrors().text();
    EXPECT_TRUE(eng.findObjectsOfType<Egg>(true).empty()) << "no egg of the pile is left";

    // The selector still answers: the back key leads to the menu.
    eng.runFrames(40);
    input->backKey(frame() + 1);
    EXPECT_TRUE(arrive("Menu"));
}
