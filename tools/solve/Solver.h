#pragma once
// The search for a winning play of one level, and the two figures that judge it: doing
// nothing first (it must not win); a batch of random plays (their share of wins is the level's
// difficulty figure); a grid of aims across the screen and timings (its share of wins is the
// narrowness figure: how much of the room a player has wins, whatever luck the random plays
// had); then, around the plays that came nearest, finer and finer aims, until a play wins or
// the level's budget of simulated time is spent. Deterministic for a seed.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/solve/Play.h"

namespace solve {

struct SolveOptions {
    uint64_t seed = 1;
    // Simulated time per level for the search; the random plays and the grid are measures,
    // always played in full.
    double budgetSeconds = 1200;
    int randomPlays = 200;
    // The grid's plays at most (0: no grid); see gridOf.
    int gridPlays = 256;
    float coarseStep = 0.5f; // the sweep of one use's aim around the best play, world units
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
    int gridPlays = 0;
    int gridWins = 0;
    double simulatedSeconds = 0;
    double bestScore = 0;
    std::vector<std::string> icons;       // the bar, left to right
    std::vector<std::string> unsupported; // icons the solver cannot operate
    std::vector<Action> solution;
    std::string replay;         // the first winning play
    double solutionSeconds = 0; // of game time, from the level's start to its win
    std::string reason;         // why it is not proven, when it is not
    bool ok() const { return loaded && won && !winsByItself; }
};

// The grid of a level whose uses (operable icons in bar order) are `uses`: every aimed use's
// x at the centres of n equal columns across [minX, maxX], every other use's delay at one of
// the timings 0, 0.5, 1, 1.5, 2 s; all combinations, with n (at most 52, a column about
// a quarter of a unit wide) as large as `gridPlays` allows. Aimed uses follow their previous one
// after 1 s.
std::vector<std::vector<Action>> gridOf(const std::vector<std::string>& uses,
                                        const SolveOptions& options);

// `setup` names the level and, to play a map file as it, the file (its seed and tail come
// from `options`).
LevelReport solveLevel(const PlaySetup& setup, const SolveOptions& options);
LevelReport solveLevel(int level, const SolveOptions& options);

} // namespace solve
