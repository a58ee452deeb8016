#pragma once
// The real content folder with the scenes of a fixture folder in place of its own: a folder of
// the test process's own holding links to every entry of $TD_CONTENT_DIR but `scenes`, and a
// `scenes` folder of links to $TD_FIXTURES_DIR/FOLDER/scenes. The caller points the resources at
// it and removes it when done.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace scenario {

inline std::filesystem::path linkFixtureContent(const std::string& folder) {
    namespace fs = std::filesystem;
    const fs::path content = std::getenv("TD_CONTENT_DIR");
    const fs::path fixtures = fs::path(std::getenv("TD_FIXTURES_DIR")) / folder / "scenes";
    const fs::path root =
        fs::temp_directory_path() / ("td_" + folder + "_scenes_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "scenes");
    for (const auto& e : fs::directory_iterator(content))
        if (e.path().filename() != "scenes")
            fs::create_symlink(e.path(), root / e.path().filename());
    for (const auto& e : fs::directory_iterator(fixtures))
        fs::create_symlink(e.path(), root / "scenes" / e.path().filename());
    return root;
}

} // namespace scenario
