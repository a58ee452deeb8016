#pragma once
// One play of a level, in this process: a fresh engine, headless without drawing, a seeded
// random source, silent audio, in-memory saved data, 1280x720 and 1/60 s frames, the icons
// used as a list of actions asks through scripted pointer input. Tells how the level ended,
// how near the eggs came to dying, and the play as a replay file `tumbledown --replay` reads.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/solve/Operations.h"

namespace solve {

struct PlaySetup {
    int level = 1;
    // A map file played as the level (SceneManager::setMapFile); empty: the build list's.
    std::string mapFile;
    uint64_t seed = 1;
    // The first icon is used no earlier than this frame: the bar has faded in by then.
    int firstFrame = 60;
    // After the last use the play runs at most this many frames for the level to end.
    int tailFrames = 60 * 25;
    bool draw = false; // the bench's comparison: draw every frame offscreen
};

struct PlayResult {
    bool loaded = false;
    std::optional<bool> won; // the level's own verdict; none: it had not ended
    uint64_t steps = 0;      // physics steps of the level until its end
    uint64_t frames = 0;     // frames simulated
    int eggs = 0;
    int eggsDead = 0;
    // 0 nothing touched an egg ... 1 every egg dead: dead eggs, burning or cracked ones, and
    // how near fire came to the living.
    double score = 0;
    std::string replay; // the touches as a version 2 recording
    int actionsDone = 0;
};

// The level's icons in bar order (their nameDisaster); empty when it does not load.
std::vector<std::string> levelIcons(const PlaySetup& setup);

PlayResult play(const PlaySetup& setup, const std::vector<Action>& actions);
// The level as a player first sees it (after `setup.firstFrame` frames, the bar shown),
// drawn by the game's renderer at 1280x720 into the PNG `file`. False when it did not load or
// the file could not be written.
bool startScreen(const PlaySetup& setup, const std::string& file);
// A recording played back (the solver's check of the file it writes).
PlayResult replay(const PlaySetup& setup, const std::string& recording);

} // namespace solve
