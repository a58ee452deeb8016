#pragma once
// Puts the local game service and the local rewarded video into an engine, wired to the
// game's views and clip. The app calls it once at start; tests call it with their own file.
#include <string>

#include "engine/services/LocalGameService.h"
#include "engine/services/LocalRewardedVideo.h"

struct ServicesSetup {
    // `file`: the SQLite file the service's tables live in ("" keeps them in memory).
    // `fail`: every sign-in, report and video load fails (--services-fail).
    static void InstallLocal(engine::Engine& engine, const std::string& file, bool fail);
    static void InstallLocal(engine::Engine& engine, engine::LocalGameService::Options game,
                             engine::LocalRewardedVideo::Options video);
};
