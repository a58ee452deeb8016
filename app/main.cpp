// tumbledown: the command line; the engine's runner opens the window and drives the loop.
#include <cstdio>
#include <filesystem>
#include <string>

#include <CLI/CLI.hpp>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include "engine/app/AppRunner.h"
#include "engine/content/ContentCheck.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/store/Prefs.h"
#include "game/checks/LevelCheck.h"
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

// The level's scene by its number; a number that names no level says which levels exist.
bool levelScene(engine::Engine&, int level) {
    const int count = levelcheck::levelCount();
    if (level < 1 || level > count) {
        if (count > 0)
            std::fprintf(stderr, "--level %d: no such level; there are levels 1 to %d\n", level,
                         count);
        else
            std::fprintf(stderr, "--level %d: content/build.json holds no levels\n", level);
        return false;
    }
    return engine::scenes().loadSceneNow(level);
}

// The number a map file plays as: its map property "level", else the NNN of a file named
// level_NNN, else 1. 0 (with the error printed) when the property is not a level number.
int mapLevelNumber(const std::string& file) {
    auto doc = engine::readJsonFile(file, file);
    const auto& m = doc->json;
    if (doc->ok() && m.is_object() && m.contains("properties") && m["properties"].is_array())
        for (const auto& p : m["properties"]) {
            if (!p.is_object() || p.value("name", nlohmann::json()) != "level") continue;
            const auto v = p.value("value", nlohmann::json());
            if (!v.is_number_integer() || v.get<int64_t>() < 1 || v.get<int64_t>() > 99999) {
                std::printf("%s: map property \"level\": expected a level number from 1 to "
                            "99999, got %s\n",
                            file.c_str(), engine::shortJson(v).c_str());
                return 0;
            }
            return static_cast<int>(v.get<int64_t>());
        }
    const std::string stem = std::filesystem::path(file).stem().string();
    if (const int n = levelcheck::levelNumber(stem); n >= 1 && n <= 99999) return n;
    return 1;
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
    auto* levelOpt = app.add_option("--level", level, "Start in level N");
    bool untilEnd = false;
    auto* headlessOpt = app.get_option("--headless");
    app.add_flag(
           "--until-end", untilEnd,
           "Stop when the level is won (exit 0) or lost (exit 3); 4 if --frames ran out first")
        ->needs(headlessOpt);
    std::string scene;
    auto* sceneOpt = app.add_option("--scene", scene, "Start in the scene NAME");
    std::string mapFile;
    auto* mapOpt = app.add_option("--map", mapFile,
                                  "Check the map FILE (anywhere) and play it as a level: its map "
                                  "property \"level\" (else level_NNN in its name, else 1) is "
                                  "its number")
                       ->excludes(levelOpt)
                       ->excludes(sceneOpt);
    app.add_option("--data-dir", dataDir, "Folder of the saved data");
    app.add_flag("--services-fail", servicesFail,
                 "Make every sign-in, report and video load of the services fail");
    auto* check = app.add_option("--check-content", checkFile,
                                 "Check every template and scene (or only FILE) and exit")
                      ->expected(0, 1);
    bool verbose = false;
    app.add_flag("--verbose", verbose, "Also log what goes as it should (info lines)");
    CLI11_PARSE(app, argc, argv);
    // The log goes to stderr, so stdout carries only results (the level's end, the check);
    // a player's terminal hears of warnings and errors only.
    spdlog::set_default_logger(spdlog::stderr_color_mt("tumbledown"));
    spdlog::set_level(verbose ? spdlog::level::info : spdlog::level::warn);
    if (check->count() > 0) return engine::runContentCheck("", checkFile);
    if (mapOpt->count() > 0) {
        // Refused with the content check's own errors; warnings are shown and the map plays.
        std::error_code ec;
        mapFile = std::filesystem::absolute(mapFile, ec).lexically_normal().string();
        level = mapLevelNumber(mapFile);
        if (level < 1) return 1;
        engine::ErrorList warnings;
        engine::ErrorList errors =
            engine::checkMapFile(mapFile, levelcheck::levelSceneName(level), &warnings);
        if (!errors.empty() || !warnings.empty())
            if (engine::printContentCheck(errors, warnings, mapFile) != 0) return 1;
    }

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
        // A map played on its own keeps no progress unless a data folder is named: trying a
        // map as level 7 must not pass level 7 in the player's own saved game.
        auto& prefs =
            engine::Prefs::install(e, mapOpt->count() > 0 && dataDir.empty()
                                          ? engine::Prefs::openInMemory()
                                          : engine::Prefs::open(engine::resolveDataDir(dataDir)));
        // The services keep their tables in the same file (in memory when the store is).
        ServicesSetup::InstallLocal(e, prefs.persistent() ? prefs.filePath() : "", servicesFail);
        if (mapOpt->count() > 0) {
            engine::scenes().setMapFile(level, levelcheck::levelSceneName(level), mapFile);
            return engine::scenes().loadSceneNow(level);
        }
        if (levelOpt->count() > 0) return levelScene(e, level);
        if (sceneOpt->count() > 0) return namedScene(e, scene);
        return namedScene(e, engine::scenes().sceneNameAt(0));
    });
    ClassLevelController::LevelEndListener = nullptr;
    if (!untilEnd || rc != 0) return rc;
    return outcome == kOutcomeNone ? kExitFramesOut : outcome;
}
