#pragma once
// The search for a winning play of one level: doing nothing first (it must not win), then a
// batch of random plays (their share of wins is the level's difficulty figure), then a
// coarse grid of aims and, around the plays that came nearest, finer and finer ones, until a
// play wins or the level's budget of simulated time is spent. Deterministic for a seed.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/solve/Play.h"

namespace solve {

struct SolveOptions {
    uint64_t seed = 1;
    double budgetSeconds = 1200; // simulated time per level
    int randomPlays = 24;
    float coarseStep = 0.5f; // the grid of aims, world units
    float minX = -6.4f, maxX = 6.4f;
    int maxDelay = 120; // frames between one use and the next, for the random plays
    int tailFrames = 60 * 25;
};

struct LevelReport {
    int level = 0;
    bool loaded = false;
    bool won = false;
    bool winsByItself = false;
    int plays = 0;
    int randomPlays = 0;
    int randomWins = 0;
    double simulatedSeconds = 0;
    double bestScore = 0;
    std::vector<std::string> icons;       // the bar, left to right
    std::vector<std::string> unsupported; // icons the solver cannot operate
    std::vector<Action> solution;
    std::string replay; // the first winning play
    std::string reason; // why it is not proven, when it is not
    bool ok() const { return loaded && won && !winsByItself; }
};

LevelReport solveLevel(int level, const SolveOptions& options);

} // namespace solve
