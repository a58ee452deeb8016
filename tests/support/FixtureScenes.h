#pragma once
// The real content folder with the scenes of a fixture folder in place of its own, all by links
// in a folder of the test's own, removed when the test is done. The game then reads its content
// from there.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/content/Resources.h"

namespace testing_support {

struct FixtureScenes {
    std::filesystem::path root;

    // `folder` names tests/fixtures/FOLDER, whose scenes/ replaces the content's.
    void use(const std::string& folder) {
        namespace fs = std::filesystem;
        const fs::path content = std::getenv("TD_CONTENT_DIR");
        const fs::path fixtures = fs::path(std::getenv("TD_FIXTURES_DIR")) / folder / "scenes";
        root =
            fs::temp_directory_path() / ("td_" + folder + "_scenes_" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "scenes");
        for (const auto& e : fs::directory_iterator(content))
            if (e.path().filename() != "scenes")
                fs::create_symlink(e.path(), root / e.path().filename());
        for (const auto& e : fs::directory_iterator(fixtures))
            fs::create_symlink(e.path(), root / "scenes" / e.path().filename());
        engine::Resources::instance().setRoot(root.string());
    }
    ~FixtureScenes() {
        if (!root.empty()) std::filesystem::remove_all(root);
    }
};

} // namespace testing_support
