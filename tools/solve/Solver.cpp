#include "tools/solve/Solver.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace solve {

namespace {

// Plays kept as the seeds of the refinement, and the radii it tries around them.
constexpr size_t kKeepNearest = 4;
constexpr float kRefineRadii[] = {0.25f, 0.12f, 0.06f, 0.03f};
constexpr int kRefineDelay = 20; // frames either side
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr double kStepSeconds = 0.02;
// The grid: columns of an aimed use at most, the timings of the others, and how long an
// aimed use waits after the one before it.
constexpr int kGridColumns = 52;
constexpr int kGridTimings[] = {0, 30, 60, 90, 120};
constexpr int kGridAimedDelay = 60;

struct Tried {
    std::vector<Action> actions;
    uint64_t seed; // the game's random source in that play
    double score;
};

// The game's seed for the i-th play of a batch (random plays 1, the grid 2): every play meets
// its own luck (hail, bees, sparks), so a share of wins is a share over luck too and does not
// swing with the seed of the run.
uint64_t playSeed(uint64_t runSeed, uint64_t batch, uint64_t i) {
    uint64_t z = runSeed * 0x9E3779B97F4A7C15ull + (batch << 32) + i;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return z % 2147483647u + 1; // a seed any command line takes
}

class Search {
public:
    Search(const PlaySetup& setup, const SolveOptions& o, LevelReport& r)
        : setup_(setup), opt_(o), report_(r),
          rng_(o.seed * 1000003u + static_cast<uint64_t>(setup.level)) {
        setup_.seed = o.seed;
        setup_.tailFrames = o.tailFrames;
    }

    // Callers ask before a play starts; a play already begun runs to its end, so the total can
    // pass the budget by up to one play.
    bool budgetLeft() const { return report_.simulatedSeconds < opt_.budgetSeconds; }

    // Plays `actions` with the game's random source seeded `seed`; true when it won (the first
    // win is kept).
    bool run(const std::vector<Action>& actions, uint64_t seed) {
        PlaySetup setup = setup_;
        setup.seed = seed;
        PlayResult r = play(setup, actions);
        ++report_.plays;
        report_.simulatedSeconds += static_cast<double>(r.frames) * kFrameSeconds;
        report_.bestScore = std::max(report_.bestScore, r.score);
        // A level won before the last icon is used is won: the game ends there, as it does
        // for a player, and the recording holds the touches made up to the win.
        const bool won = r.won.value_or(false);
        if (won && !report_.won) {
            report_.won = true;
            report_.solution = actions;
            report_.replay = r.replay;
            report_.solutionSeconds = static_cast<double>(r.steps) * kStepSeconds;
        }
        tried_.push_back({actions, seed, won ? 2.0 : r.score});
        return won;
    }

    float randomX() { return std::uniform_real_distribution<float>(opt_.minX, opt_.maxX)(rng_); }
    int randomDelay() { return std::uniform_int_distribution<int>(0, opt_.maxDelay)(rng_); }

    std::vector<Action> randomPlay(const std::vector<std::string>& uses) {
        std::vector<Action> a;
        // The braces evaluate left to right, so each use draws its delay and then its aim;
        // changing that order changes what a seed produces.
        for (const auto& d : uses)
            a.push_back({d, randomDelay(), randomX()});
        return a;
    }

    std::vector<Tried> nearest() const {
        std::vector<Tried> t = tried_;
        // Equal scores keep the order they were played in, which keeps the search repeatable.
        // Sorting a copy leaves tried_ in play order and lets run() append while a caller walks
        // the result.
        std::stable_sort(t.begin(), t.end(),
                         [](const Tried& a, const Tried& b) { return a.score > b.score; });
        if (t.size() > kKeepNearest) t.resize(kKeepNearest);
        return t;
    }

    PlaySetup setup_;
    SolveOptions opt_;
    LevelReport& report_;
    std::mt19937_64 rng_;
    std::vector<Tried> tried_;
};

std::string joined(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& x : v)
        s += (s.empty() ? "" : ", ") + x;
    return s;
}

} // namespace

std::vector<std::vector<Action>> gridOf(const std::vector<std::string>& uses,
                                        const SolveOptions& options) {
    std::vector<std::vector<Action>> grid;
    if (uses.empty() || options.gridPlays <= 0) return grid;
    int aimed = 0;
    for (const auto& d : uses)
        if (const Operation* op = findOperation(d); op && op->aimsX) ++aimed;
    const int timed = static_cast<int>(uses.size()) - aimed;
    const double cap = options.gridPlays;
    // Fewer timings when the timed uses alone would fill the grid, then the most columns.
    int timings = static_cast<int>(std::size(kGridTimings));
    while (timings > 1 && std::pow(timings, timed) > cap)
        timings = timings > 3 ? 3 : timings - 1;
    int columns = 1;
    if (aimed > 0) {
        const double room = cap / std::pow(timings, timed);
        while (columns < kGridColumns && std::pow(columns + 1, aimed) <= room + 1e-9)
            ++columns;
    }
    // The timings used: spread over the list (0 and 2 s always among them).
    std::vector<int> delays;
    const int all = static_cast<int>(std::size(kGridTimings));
    for (int i = 0; i < timings; ++i)
        delays.push_back(kGridTimings[timings == 1 ? all / 2 : i * (all - 1) / (timings - 1)]);

    std::vector<int> radix;
    for (const auto& d : uses) {
        const Operation* op = findOperation(d);
        radix.push_back(op && op->aimsX ? columns : timings);
    }
    std::vector<int> digit(uses.size(), 0);
    const float width = (options.maxX - options.minX) / static_cast<float>(columns);
    for (;;) {
        std::vector<Action> a;
        for (size_t u = 0; u < uses.size(); ++u) {
            const Operation* op = findOperation(uses[u]);
            if (op && op->aimsX)
                a.push_back({uses[u], kGridAimedDelay,
                             options.minX + (static_cast<float>(digit[u]) + 0.5f) * width});
            else
                a.push_back({uses[u], delays[static_cast<size_t>(digit[u])], 0});
        }
        grid.push_back(std::move(a));
        size_t u = 0;
        while (u < digit.size() && ++digit[u] == radix[u])
            digit[u++] = 0;
        if (u == digit.size()) break;
    }
    return grid;
}

LevelReport solveLevel(int level, const SolveOptions& options) {
    PlaySetup setup;
    setup.level = level;
    return solveLevel(setup, options);
}

LevelReport solveLevel(const PlaySetup& setup, const SolveOptions& options) {
    LevelReport report;
    report.level = setup.level;
    Search search(setup, options, report);
    report.icons = levelIcons(search.setup_);
    PlayResult nothing = play(search.setup_, {});
    report.loaded = nothing.loaded;
    if (!report.loaded) {
        report.reason = "the level does not load";
        return report;
    }
    ++report.plays;
    report.simulatedSeconds += static_cast<double>(nothing.frames) * kFrameSeconds;
    if (nothing.won.value_or(false)) {
        report.winsByItself = true;
        report.reason = "won by doing nothing";
        return report;
    }

    // The uses a play makes: every icon the solver can operate, in bar order.
    std::vector<std::string> uses;
    for (const auto& name : report.icons) {
        if (findOperation(name))
            uses.push_back(name);
        else if (std::find(report.unsupported.begin(), report.unsupported.end(), name) ==
                 report.unsupported.end())
            report.unsupported.push_back(name);
    }
    const std::string needs = report.unsupported.empty()
                                  ? ""
                                  : "; it also has " + joined(report.unsupported) +
                                        ", which the solver cannot operate yet";
    if (report.icons.empty()) {
        report.reason = "the level has no icons";
        return report;
    }
    if (uses.empty()) {
        report.reason = "its icons (" + joined(report.unsupported) +
                        ") are all disasters the solver cannot operate yet";
        return report;
    }

    // Random plays: the difficulty figure, and the first seeds of the search.
    for (int i = 0; i < options.randomPlays; ++i) {
        ++report.randomPlays;
        report.randomWins += search.run(search.randomPlay(uses),
                                        playSeed(options.seed, 1, static_cast<uint64_t>(i)));
    }
    // The grid: the narrowness figure, and more seeds.
    uint64_t g = 0;
    for (const auto& a : gridOf(uses, options)) {
        ++report.gridPlays;
        report.gridWins += search.run(a, playSeed(options.seed, 2, g++));
    }

    // Each use's aim swept along the screen, the others where the best play had them.
    if (!report.won) {
        const std::vector<Tried> near = search.nearest();
        std::vector<Action> base;
        uint64_t seed = options.seed;
        if (!near.empty()) {
            base = near.front().actions;
            seed = near.front().seed;
        } else {
            for (const auto& d : uses)
                base.push_back({d, 0, 0});
        }
        for (size_t u = 0; u < uses.size() && !report.won; ++u) {
            if (!findOperation(uses[u])->aimsX) continue;
            for (float x = options.minX; x <= options.maxX + 1e-4f && !report.won;
                 x += options.coarseStep) {
                if (!search.budgetLeft()) break;
                std::vector<Action> a = base;
                a[u].x = x;
                a[u].delay = 0;
                search.run(a, seed);
            }
        }
    }

    // Finer and finer around the nearest plays.
    for (float radius : kRefineRadii) {
        if (report.won || !search.budgetLeft()) break;
        for (const Tried& t : search.nearest()) {
            for (size_t u = 0; u < t.actions.size() && !report.won; ++u) {
                for (int side : {-1, 1}) {
                    if (report.won || !search.budgetLeft()) break;
                    std::vector<Action> a = t.actions;
                    if (findOperation(a[u].disaster)->aimsX) a[u].x += side * radius;
                    a[u].x = std::clamp(a[u].x, options.minX, options.maxX);
                    search.run(a, t.seed);
                    if (report.won || !search.budgetLeft()) break;
                    a = t.actions;
                    a[u].delay = std::max(0, a[u].delay + side * kRefineDelay);
                    search.run(a, t.seed);
                }
            }
            if (report.won || !search.budgetLeft()) break;
        }
    }

    // The file must win as the play did: a replay repeats the same touches frame by frame.
    if (report.won) {
        PlayResult again = replay(search.setup_, report.replay);
        if (!again.won.value_or(false)) {
            report.won = false;
            report.reason = "the winning play does not win again from its recording";
            return report;
        }
    }
    if (!report.won) {
        char buf[160];
        std::snprintf(buf, sizeof buf, "no play with %s won within %.0f s of play (best %.2f)",
                      joined(uses).c_str(), options.budgetSeconds, report.bestScore);
        report.reason = buf + needs;
    }
    return report;
}

} // namespace solve
