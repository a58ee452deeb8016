#pragma once
// Fixture maps played over the real content: a folder of the test's own that links everything
// of content/ but its scenes, which are those of tests/fixtures/FOLDER/scenes; and a build list
// that puts one scene at the build index of the level number a test picks.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/content/BuildList.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneManager.h"

namespace scenario {

class FixtureScenes {
public:
    FixtureScenes() = default;
    FixtureScenes(const FixtureScenes&) = delete;
    FixtureScenes& operator=(const FixtureScenes&) = delete;
    ~FixtureScenes() {
        if (!root_.empty()) std::filesystem::remove_all(root_);
    }

    // Makes the content the real one with the scenes of the fixture folder `folder`.
    void use(const std::string& folder) {
        namespace fs = std::filesystem;
        if (!root_.empty()) return; // linked already
        const fs::path content = std::getenv("TD_CONTENT_DIR");
        const fs::path fixtures = fs::path(std::getenv("TD_FIXTURES_DIR")) / folder / "scenes";
        root_ =
            fs::temp_directory_path() / ("td_" + folder + "_scenes_" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "scenes");
        for (const auto& e : fs::directory_iterator(content))
            if (e.path().filename() != "scenes")
                fs::create_symlink(e.path(), root_ / e.path().filename());
        for (const auto& e : fs::directory_iterator(fixtures))
            fs::create_symlink(e.path(), root_ / "scenes" / e.path().filename());
        engine::Resources::instance().setRoot(root_.string());
    }

    // A build list with `scene` at index `level` (the other indexes name no scene: a scene's
    // index is found by its name), and that scene loaded now.
    static bool loadAs(int level, const std::string& scene) {
        engine::BuildList bl = engine::scenes().buildList();
        bl.scenes.clear();
        for (int i = 0; i <= 216; ++i)
            bl.scenes.push_back("Unused_" + std::to_string(i));
        bl.scenes[level] = scene;
        engine::scenes().setBuildList(bl);
        return engine::scenes().loadSceneNow(level);
    }

private:
    std::filesystem::path root_;
};

} // namespace scenario
