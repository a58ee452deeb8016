// Tiled 1.8 opens every scene of the build list and writes it back with its object templates
// resolved (what a placed template means to Tiled); our loader must build the same objects,
// at the same places, from both.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/content/BuildList.h"
#include "engine/content/Loader.h"
#include "engine/content/Resources.h"
#include "engine/content/TiledScene.h"
#include "engine/core/Engine.h"

namespace fs = std::filesystem;

namespace {

// The values the two loads are compared on, copied out so that they outlive the engine load()
// builds. Only roots are held: a difference in a child or a component's field is not seen here.
struct Placed {
    std::string name;
    engine::Vec3 position, scale;
    float rotation;
};

// Builds the file in an engine of its own, so the two loads share no objects, and returns the
// roots in staged order. A failed build is an EXPECT because gtest's ASSERT cannot leave a
// function that returns a value.
std::vector<Placed> load(const std::string& file, const engine::BuildList& bl) {
    std::ifstream in(file);
    std::stringstream ss;
    ss << in.rdbuf();
    auto doc = engine::parseJsonDoc(ss.str(), file);
    engine::Engine eng;
    engine::ErrorList errors;
    engine::content::Builder b(eng, errors, &bl);
    engine::content::StagedScene staged;
    EXPECT_TRUE(engine::content::buildTiledScene(*doc, b, staged)) << errors.text();
    std::vector<Placed> out;
    for (auto* r : staged.roots) {
        // Read before the root is destroyed, and without running a frame, so these are the places
        // the loader gave and not where physics moved them.
        out.push_back({r->name(), r->position(), r->localScale(), r->localRotation()});
        eng.destroy(r);
    }
    return out;
}

TEST(TiledRoundTrip, EverySceneLoadsTheSameAfterTiledWritesItBack) {
    if (const char* dir = std::getenv("TD_CONTENT_DIR")) engine::resources().setRoot(dir);
    const fs::path root = engine::resources().root();
    engine::ErrorList errors;
    const engine::BuildList bl = engine::loadBuildList(errors);
    ASSERT_TRUE(errors.empty()) << errors.text();
    // One folder a run: the default and the sanitizer builds may run this at once.
    const fs::path out =
        fs::temp_directory_path() / ("td-tiled-round-trip-" + std::to_string(::getpid()));
    fs::create_directories(out);
    for (auto& scene : bl.scenes) {
        const fs::path src = root / engine::BuildList::sceneFile(scene);
        const fs::path back = out / (scene + ".tmj");
        // The single quotes keep a path with spaces one word for the shell, and the offscreen
        // platform lets Tiled run without a display.
        const std::string cmd = "QT_QPA_PLATFORM=offscreen tiled --detach-templates "
                                "--export-map json '" +
                                src.string() + "' '" + back.string() + "' >/dev/null 2>&1";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << "Tiled could not read " << src;
        const auto before = load(src.string(), bl);
        const auto after = load(back.string(), bl);
        // The loop below pairs roots by index, so the counts must agree first. The order counts as
        // well: the same objects in another order fail.
        ASSERT_EQ(before.size(), after.size()) << scene;
        for (size_t i = 0; i < before.size(); ++i) {
            const auto &a = before[i], &b = after[i];
            EXPECT_EQ(a.name, b.name) << scene;
            const float got[] = {b.position.x, b.position.y, b.position.z,
                                 b.scale.x,    b.scale.y,    b.scale.z};
            // Both arrays hold the position's x, y, z and then the scale's, so "value 4" in a
            // failure is the scale's y.
            const float want[] = {a.position.x, a.position.y, a.position.z,
                                  a.scale.x,    a.scale.y,    a.scale.z};
            for (int k = 0; k < 6; ++k)
                EXPECT_NEAR(got[k], want[k], 1e-3) << scene << " " << a.name << " value " << k;
            EXPECT_NEAR(a.rotation, b.rotation, 1e-3) << scene << " " << a.name;
        }
    }
    fs::remove_all(out);
    engine::resources().resetRoot();
}

} // namespace
