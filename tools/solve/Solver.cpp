/*
 * Searches the aims and delays of a level's icons for a play that wins, in stages that hand over
 * through one growing record of scored plays. solveLevel first plays the level untouched, then
 * sends random, grid and refinement candidates through Search::run, which simulates them, charges
 * their frames to the budget and keeps the first win. The grid and the refinement start from what
 * nearest() ranks highest, so they build on the stages before them. A win is replayed from its
 * recording before the report leaves with won set.
 */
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

struct Tried {
    std::vector<Action> actions;
    double score;
};

class Search {
public:
    // The report is held by reference, so it has to outlive the search, while the options are
    // copied. Mixing the level into the seed gives each level its own random stream: seed 1 and
    // level 7 start the generator from 1000010.
    Search(int level, const SolveOptions& o, LevelReport& r)
        : opt_(o), report_(r), rng_(o.seed * 1000003u + static_cast<uint64_t>(level)) {
        setup_.level = level;
        setup_.seed = o.seed;
        setup_.tailFrames = o.tailFrames;
    }

    // Callers ask before a play starts; a play already begun runs to its end, so the total can
    // pass the budget by up to one play.
    bool budgetLeft() const { return report_.simulatedSeconds < opt_.budgetSeconds; }

    // Plays `actions`; true when it won (the first win is kept).
    bool run(const std::vector<Action>& actions) {
        PlayResult r = play(setup_, actions);
        ++report_.plays;
        report_.simulatedSeconds += static_cast<double>(r.frames) * kFrameSeconds;
        report_.bestScore = std::max(report_.bestScore, r.score);
        // A win counts when every action was carried out; a level that ends while uses are still
        // waiting is recorded by its score instead.
        const bool won = r.won.value_or(false) && r.actionsDone == static_cast<int>(actions.size());
        if (won && !report_.won) {
            report_.won = true;
            report_.solution = actions;
            report_.replay = r.replay;
        }
        // Wins go in at 2.0, above the 0 to 1 range of ordinary scores, so nearest() ranks them
        // first.
        tried_.push_back({actions, won ? 2.0 : r.score});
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

LevelReport solveLevel(int level, const SolveOptions& options) {
    LevelReport report;
    report.level = level;
    Search search(level, options, report);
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
    for (int i = 0; i < options.randomPlays && search.budgetLeft(); ++i) {
        ++report.randomPlays;
        report.randomWins += search.run(search.randomPlay(uses));
    }

    // The coarse grid: each use's aim along the screen, the others where the best play had
    // them.
    if (!report.won) {
        const std::vector<Tried> near = search.nearest();
        std::vector<Action> base;
        if (!near.empty())
            base = near.front().actions;
        else
            for (const auto& d : uses)
                base.push_back({d, 0, 0});
        for (size_t u = 0; u < uses.size() && !report.won; ++u) {
            if (!findOperation(uses[u])->aimsX) continue;
            // With the defaults the aims run from -6.4 to 6.1, 26 per use, as the next step, 6.6,
            // is past the edge. The small tolerance keeps rounding in the repeated addition from
            // dropping an aim that should land on maxX.
            for (float x = options.minX; x <= options.maxX + 1e-4f && !report.won;
                 x += options.coarseStep) {
                if (!search.budgetLeft()) break;
                std::vector<Action> a = base;
                a[u].x = x;
                a[u].delay = 0;
                search.run(a);
            }
        }
    }

    // Finer and finer around the nearest plays.
    for (float radius : kRefineRadii) {
        if (report.won || !search.budgetLeft()) break;
        // Ranked afresh for each radius, so a better play found at 0.25 becomes a centre at 0.12.
        // Each use is varied alone, two aims and two delays, up to 16 plays per use and radius.
        for (const Tried& t : search.nearest()) {
            for (size_t u = 0; u < t.actions.size() && !report.won; ++u) {
                for (int side : {-1, 1}) {
                    if (report.won || !search.budgetLeft()) break;
                    std::vector<Action> a = t.actions;
                    if (findOperation(a[u].disaster)->aimsX) a[u].x += side * radius;
                    a[u].x = std::clamp(a[u].x, options.minX, options.maxX);
                    search.run(a);
                    if (report.won || !search.budgetLeft()) break;
                    a = t.actions;
                    // A delay of 10 tried 20 frames earlier becomes 0, not -10.
                    a[u].delay = std::max(0, a[u].delay + side * kRefineDelay);
                    search.run(a);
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
