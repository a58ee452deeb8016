#pragma once
// Levels worked on many at once, one child process each: a level that crashes or hangs the
// engine takes only its own process, and each play starts from a fresh game. A child sends
// its answer back as text; a level's report travels as JSON.
#include <cstddef>
#include <functional>
#include <string>

#include "tools/solve/Solver.h"

namespace solve {

// Runs `work(i)` for every i below `count` in child processes, `jobs` at a time (the child's
// stdout goes to /dev/null: the game prints each level's end). `done(i, text, ok, wall)` runs
// in the parent as each child ends, in the order they end: its text, whether it exited
// cleanly, and its wall-clock seconds.
void runInChildren(size_t count, int jobs, const std::function<std::string(size_t)>& work,
                   const std::function<void(size_t, const std::string&, bool, double)>& done);

std::string encodeReport(const LevelReport& r);
// The report a child sent; an empty or broken text is a level whose process died.
LevelReport decodeReport(int level, const std::string& text);

// What became of a level: "won", "UNWINNABLE", "WINS BY ITSELF" or "NOT LOADED".
std::string verdict(const LevelReport& r);

// "FIRE at x 0.94, 40 frames in; WIND at x 4.61, 114 frames in"
std::string describePlay(const std::vector<Action>& actions);

} // namespace solve
