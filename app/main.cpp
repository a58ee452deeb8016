// tumbledown: the command line; the engine's runner opens the window and drives the loop.
#include <cstdio>
#include <string>

#include <CLI/CLI.hpp>

#include "engine/content/ContentCheck.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/app/AppRunner.h"
#include "engine/render/Camera.h"
#include "engine/render/TextRenderer.h"
#include "engine/store/Prefs.h"

namespace {

// Until scenes load from content, the first scene is a camera and the title.
bool defaultScene(engine::Engine& eng) {
    auto* cam = eng.createObject("Main Camera");
    cam->setTag("MainCamera");
    cam->addComponent<engine::Camera>();
    auto* title = eng.createObject("Title");
    auto* text = title->addComponent<engine::TextRenderer>();
    text->text = "tumbledown";
    text->fontSize = 96;
    return true;
}

// The level's scene by its build index; a number outside the list names the valid range.
bool levelScene(engine::Engine&, int level) {
    auto& sm = engine::scenes();
    const int count = sm.sceneCountInBuildSettings();
    // Index 0 is counted but refused, so a build list of 5 scenes accepts levels 1 to 4, and a
    // list of 0 or 1 scenes accepts none and gets the second message.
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
    app.set_version_flag("--version", std::string("tumbledown ") + TD_VERSION);
    app.add_flag("--headless", opt.headless, "Run without a window (fixed frame time, no sound)");
    app.add_option("--frames", opt.frames, "Stop after N frames");
    app.add_option("--screenshot", opt.screenshot, "Write a PNG of the last frame to FILE");
    app.add_flag("--fullscreen", opt.fullscreen, "Start in fullscreen (F11 toggles)");
    app.add_option("--record", opt.record, "Write the pointer and key input to FILE");
    app.add_option("--replay", opt.replay, "Play the input recorded in FILE");
    app.add_option("--lang", opt.lang, "Language code (en, ru, pt, zh_CN, zh_TW...)");
    app.add_option("--seed", opt.seed, "Seed of the random source");
    // The option's pointer is kept because level is 0 both when the option is absent and when the
    // user types 0. Only count() tells them apart, so an explicit --level 0 reaches levelScene and
    // is refused there.
    auto* levelOpt = app.add_option("--level", level, "Start in level N (its build index)");
    app.add_option("--data-dir", dataDir, "Folder of the saved data");
    auto* check = app.add_option("--check-content", checkFile,
                                 "Check every template and scene (or only FILE) and exit")
                      ->expected(0, 1);
    // The macro returns from main by itself on a bad argument, and also for --help and --version.
    // The bound variables hold the user's values only after this line.
    CLI11_PARSE(app, argc, argv);
    // This returns before an Engine exists, so the play options have no effect beside
    // --check-content. Given without FILE, the option leaves checkFile empty.
    if (check->count() > 0) return engine::runContentCheck("", checkFile);

    engine::Engine eng;
    return engine::AppRunner(opt).run(eng, [&](engine::Engine& e) {
        // The saved data is installed before either scene is built, so code that runs during the
        // load already has it. Its false or true result is what the scene function returned.
        engine::Prefs::install(e, engine::Prefs::open(engine::resolveDataDir(dataDir)));
        return levelOpt->count() > 0 ? levelScene(e, level) : defaultScene(e);
    });
}
