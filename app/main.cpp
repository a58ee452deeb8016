// tumbledown: the command line; the engine's runner opens the window and drives the loop.
#include <cstdio>
#include <string>

#include <CLI/CLI.hpp>

#include "engine/app/AppRunner.h"
#include "engine/content/ContentCheck.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/store/Prefs.h"
#include "game/core/ClassLevelController.h"
#include "game/services/ServicesSetup.h"

namespace {

// Exit codes of --until-end.
constexpr int kOutcomeNone = -1;
constexpr int kExitWon = 0;
constexpr int kExitLost = 3;
constexpr int kExitFramesOut = 4;
// Without --frames a run to the level's end still stops: ten minutes of play.
constexpr int kUntilEndMaxFrames = 60 * 60 * 10;

// The first scene of the build list (the preloader), or the one named on the command line.
bool namedScene(engine::Engine&, const std::string& name) {
    auto& sm = engine::scenes();
    if (sm.buildIndexOf(name) < 0) {
        std::fprintf(stderr, "--scene %s: no such scene in content/build.json\n", name.c_str());
        return false;
    }
    return sm.loadSceneNow(name);
}

// The level's scene by its build index; a number outside the list names the valid range.
bool levelScene(engine::Engine&, int level) {
    auto& sm = engine::scenes();
    const int count = sm.sceneCountInBuildSettings();
    if (level < 1 || level >= count) {
        if (count > 1)
            std::fprintf(stderr, "--level %d: the build list holds levels 1 to %d\n", level,
                         count - 1);
        else
            std::fprintf(stderr, "--level %d: the build list holds no levels\n", level);
        return false;
    }
    return sm.loadSceneNow(level);
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"tumbledown: a physics puzzle of disasters and evil eggs"};
    engine::AppOptions opt;
    std::string dataDir;
    std::string checkFile;
    int level = 0;
    bool servicesFail = false;
    app.set_version_flag("--version", std::string("tumbledown ") + TD_VERSION);
    app.add_flag("--headless", opt.headless, "Run without a window (fixed frame time, no sound)");
    app.add_option("--frames", opt.frames, "Stop after N frames");
    app.add_option("--screenshot", opt.screenshot, "Write a PNG of the last frame to FILE");
    app.add_flag("--fullscreen", opt.fullscreen, "Start in fullscreen (F11 toggles)");
    app.add_option("--record", opt.record,
                   "Write the seed, each frame's time and the input to FILE");
    app.add_option("--replay", opt.replay, "Play the run recorded in FILE, then stop");
    app.add_option("--lang", opt.lang, "Language code (en, ru, pt, zh_CN, zh_TW...)");
    app.add_option("--seed", opt.seed, "Seed of the random source")
        ->check(
            [](const std::string& v) {
                return !v.empty() && v.find_first_not_of("0123456789") == std::string::npos
                           ? std::string()
                           : "a seed is a whole number from 0 to 18446744073709551615";
            },
            "0 to 2^64-1");
    auto* levelOpt = app.add_option("--level", level, "Start in level N (its build index)");
    bool untilEnd = false;
    auto* headlessOpt = app.get_option("--headless");
    app.add_flag(
           "--until-end", untilEnd,
           "Stop when the level is won (exit 0) or lost (exit 3); 4 if --frames ran out first")
        ->needs(headlessOpt);
    std::string scene;
    auto* sceneOpt = app.add_option("--scene", scene, "Start in the scene NAME");
    app.add_option("--data-dir", dataDir, "Folder of the saved data");
    app.add_flag("--services-fail", servicesFail,
                 "Make every sign-in, report and video load of the services fail");
    auto* check = app.add_option("--check-content", checkFile,
                                 "Check every template and scene (or only FILE) and exit")
                      ->expected(0, 1);
    CLI11_PARSE(app, argc, argv);
    if (check->count() > 0) return engine::runContentCheck("", checkFile);

    engine::Engine eng;
    int outcome = kOutcomeNone;
    if (untilEnd) {
        if (opt.frames < 0) opt.frames = kUntilEndMaxFrames;
        ClassLevelController::LevelEndListener = [&](bool isWon) {
            if (outcome != kOutcomeNone) return;
            outcome = isWon ? kExitWon : kExitLost;
            eng.requestQuit();
        };
    }
    const int rc = engine::AppRunner(opt).run(eng, [&](engine::Engine& e) {
        auto& prefs =
            engine::Prefs::install(e, engine::Prefs::open(engine::resolveDataDir(dataDir)));
        // The services keep their tables in the same file (in memory when the store is).
        ServicesSetup::InstallLocal(e, prefs.persistent() ? prefs.filePath() : "", servicesFail);
        if (levelOpt->count() > 0) return levelScene(e, level);
        if (sceneOpt->count() > 0) return namedScene(e, scene);
        return namedScene(e, engine::scenes().sceneNameAt(0));
    });
    ClassLevelController::LevelEndListener = nullptr;
    if (!untilEnd || rc != 0) return rc;
    return outcome == kOutcomeNone ? kExitFramesOut : outcome;
}
