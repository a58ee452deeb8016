#include "engine/app/AppRunner.h"

#include <algorithm>
#include <cstdio>

#include <SDL.h>

#include "engine/app/FramePacer.h"
#include "engine/app/SaveNotice.h"
#include "engine/audio/Audio.h"
#include "engine/content/BuildList.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Device.h"
#include "engine/input/Input.h"
#include "engine/input/LiveInput.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Window.h"

namespace engine {

namespace {
// Wall-clock time a window frame spends on physics steps at most; normal steps take a few
// milliseconds, so only a pathological pile of bodies ever meets it.
constexpr double kWindowStepBudget = 0.1;
} // namespace

int AppRunner::run(Engine& eng, const std::function<bool(Engine&)>& setup) {
    if (!opt_.headless && !Window::displayAvailable()) {
        std::fprintf(stderr, "tumbledown needs a display to open its window; none was found.\n"
                             "Run with --headless (and --frames N) to play without one.\n");
        return 2;
    }
    if (!opt_.lang.empty()) Device::setLanguageOverride(opt_.lang);
    eng.random().seed(opt_.seed);

    std::unique_ptr<Window> window;
    // The window's renderer lets go of SDL before the window closes, on every way out.
    struct ReleaseRenderer {
        Renderer* r = nullptr;
        ~ReleaseRenderer() {
            if (r) r->shutdown();
        }
    } release;
    Renderer* renderer = nullptr;
    if (opt_.headless) {
        Screen::setSize(opt_.width, opt_.height);
        // Headless runs draw only what a screenshot needs: the last frame.
        renderer = &Renderer::installOffscreen(eng, opt_.width, opt_.height, false);
    } else {
        window = std::make_unique<Window>(opt_.title, opt_.width, opt_.height, opt_.fullscreen);
        if (!window->ok()) {
            std::fprintf(stderr,
                         "cannot open the window: %s\nRun with --headless to play without one.\n",
                         window->error().c_str());
            return 2;
        }
        renderer = &Renderer::installWindow(eng, window->sdl());
        release.r = renderer;
    }

    Input& input = Input::install(eng);
    LiveInput* live = nullptr;
    ScriptedInput* replay = nullptr;
    if (!opt_.replay.empty()) {
        replay = &ScriptedInput::install(eng);
        std::string err;
        if (!replay->load(opt_.replay, err)) {
            std::fprintf(stderr, "--replay: %s\n", err.c_str());
            return 1;
        }
        // The recorded run's random source, so the replay makes the same choices.
        if (auto seed = replay->seed()) eng.random().seed(*seed);
    } else if (window) {
        auto src = std::make_unique<LiveInput>(window->sdl());
        live = src.get();
        input.setSource(std::move(src));
    }
    uint64_t seed = replay && replay->seed() ? *replay->seed() : opt_.seed;
    if (!opt_.record.empty() && !input.startRecording(opt_.record, seed)) return 1;

    audio::AudioSystem::install(eng, opt_.headless);

    {
        // Draw order follows the sorting layers of the build list.
        ErrorList errors;
        BuildList build = loadBuildList(errors);
        if (!build.sortingLayers.empty()) Renderer::setSortingLayers(build.sortingLayers);
    }
    if (setup && !setup(eng)) return 1;
    watchSaveNotice(eng);

    int64_t frames = opt_.frames;
    // A replay ends with its recording, in a window too. Without frame times (version 1) one
    // more frame shows what the last event did. The reader keeps frame numbers below 2^63.
    if (replay && frames < 0 && replay->lastFrame() > 0)
        frames = static_cast<int64_t>(replay->lastFrame()) + (replay->hasFrameTimes() ? 0 : 1);
    if (opt_.headless && frames < 0) frames = 1;
    // The recorded time of the frame about to run, else the measured (or fixed) one.
    auto frameTime = [&](float measured) {
        if (!replay) return measured;
        return replay->frameTime(eng.time().frameCount + 1).value_or(measured);
    };

    if (opt_.headless) {
        for (int64_t i = 0; i < frames && !eng.quitRequested(); ++i)
            eng.runFrame(frameTime(opt_.frameTime));
    } else {
        uint64_t last = SDL_GetPerformanceCounter();
        const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
        // Where presenting does not wait for the display, the loop paces itself to its rate.
        SDL_RendererInfo info{};
        bool vsync = SDL_GetRendererInfo(renderer->sdl(), &info) == 0 &&
                     (info.flags & SDL_RENDERER_PRESENTVSYNC);
        SDL_DisplayMode mode{};
        int hz = SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window->sdl()), &mode) == 0 &&
                         mode.refresh_rate > 0
                     ? mode.refresh_rate
                     : 60;
        FramePacer pacer(1.0 / hz, vsync);
        // A slow frame runs fewer steps, so the close button and the back key, read between
        // frames, still answer within a step or two.
        eng.time().stepBudget = kWindowStepBudget;
        for (int64_t i = 0; frames < 0 || i < frames; ++i) {
            SDL_Event ev;
            while (SDL_PollEvent(&ev)) {
                if (ev.type == SDL_QUIT) eng.requestQuit();
                if (ev.type == SDL_KEYDOWN && ev.key.keysym.sym == SDLK_F11 && !ev.key.repeat)
                    window->toggleFullscreen();
                if (ev.type == SDL_WINDOWEVENT && ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    renderer->refreshSize();
                if (live) live->handle(ev);
            }
            if (eng.quitRequested()) break;
            if (double wait = pacer.waitBefore((SDL_GetPerformanceCounter() - last) / freq);
                wait > 0)
                SDL_Delay(static_cast<Uint32>(wait * 1000));
            uint64_t now = SDL_GetPerformanceCounter();
            pacer.frameDone((now - last) / freq);
            // A long stall (a drag of the window) counts as one slow frame, not a jump.
            float dt = static_cast<float>(std::min((now - last) / freq, 0.1));
            last = now;
            // The last frame of a screenshot run is read back before it is shown.
            bool shotFrame = !opt_.screenshot.empty() && frames >= 0 && i == frames - 1;
            renderer->setAutoDraw(!shotFrame);
            eng.runFrame(frameTime(dt));
            if (eng.quitRequested()) break;
        }
    }
    input.stopRecording();

    int rc = 0;
    if (!opt_.screenshot.empty()) {
        renderer->drawFrame(false);
        if (renderer->savePNG(opt_.screenshot))
            log::info("screenshot written to {}", opt_.screenshot);
        else
            rc = 1;
    }
    return rc;
}

} // namespace engine
