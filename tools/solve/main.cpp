// solve: proves levels winnable and says how hard they are. For each level it plays doing
// nothing, random plays, the grid of aims and finer aims around the nearest misses, headless
// and in this process, one child process per level (-j at a time). Writes each level's first
// winning play as level_NNN.txt in --out (a recording `tumbledown --replay` plays), prints a
// line per level as it finishes and a table at the end. Exit 1 when a level is not won or
// wins by itself.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <CLI/CLI.hpp>
#include <spdlog/spdlog.h>

#include "engine/content/BuildList.h"
#include "engine/content/Resources.h"
#include "game/checks/LevelCheck.h"
#include "tools/solve/Batch.h"

namespace {

namespace fs = std::filesystem;

struct Row {
    solve::LevelReport report;
    double wallSeconds = 0;
};

std::string solutionFile(const std::string& dir, int level) {
    return (fs::path(dir) / (levelcheck::levelSceneName(level) + ".txt")).string();
}

// In the child: solve, write the play.
std::string solveOne(int level, const solve::SolveOptions& opt, const std::string& out) {
    solve::LevelReport r = solve::solveLevel(level, opt);
    if (r.won && !out.empty()) {
        std::error_code ec;
        fs::create_directories(out, ec);
        std::ofstream f(solutionFile(out, level), std::ios::trunc);
        f << r.replay;
        if (!f) r.reason = "cannot write " + solutionFile(out, level);
    }
    return solve::encodeReport(r);
}

std::string share(int wins, int plays) {
    if (plays <= 0) return "-";
    char s[32];
    std::snprintf(s, sizeof s, "%d/%d %3.0f%%", wins, plays, 100.0 * wins / plays);
    return s;
}

void printLine(const Row& row) {
    const auto& r = row.report;
    std::printf("level %d: %s, %d plays, %.0f s played in %.1f s", r.level,
                solve::verdict(r).c_str(), r.plays, r.simulatedSeconds, row.wallSeconds);
    if (r.won) std::printf(" (%s)", solve::describePlay(r.solution).c_str());
    if (!r.reason.empty() && !r.won) std::printf(": %s", r.reason.c_str());
    std::printf("\n");
    std::fflush(stdout);
}

void printTable(const std::vector<Row>& rows) {
    std::printf("\n%-6s %-15s %-8s %6s %13s %13s %9s %7s  %s\n", "level", "result", "nothing",
                "plays", "random wins", "grid wins", "played s", "wall s",
                "winning play / why not");
    for (const auto& row : rows) {
        const auto& r = row.report;
        const std::string note = r.won ? solve::describePlay(r.solution) : r.reason;
        const char* nothing = !r.loaded ? "-" : r.winsByItself ? "WINS" : "no win";
        std::printf("%-6d %-15s %-8s %6d %13s %13s %9.0f %7.1f  %s\n", r.level,
                    solve::verdict(r).c_str(), nothing, r.plays,
                    share(r.randomWins, r.randomPlays).c_str(),
                    share(r.gridWins, r.gridPlays).c_str(), r.simulatedSeconds, row.wallSeconds,
                    note.c_str());
    }
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"solve: plays levels headless until each is won, and says how hard it was"};
    std::vector<int> levels;
    solve::SolveOptions opt;
    int jobs = static_cast<int>(std::thread::hardware_concurrency());
    std::string out = "build/solutions";
    std::string content;
    app.add_option("levels", levels, "Levels to solve (build index); all level_NNN when none");
    app.add_option("-j,--jobs", jobs, "Levels solved at once (one process each)");
    app.add_option("--budget", opt.budgetSeconds, "Seconds of simulated play per level")
        ->capture_default_str();
    app.add_option("--random", opt.randomPlays, "Random plays per level (the difficulty figure)")
        ->capture_default_str();
    app.add_option("--grid", opt.gridPlays, "Plays of the grid at most (the narrowness figure)")
        ->capture_default_str();
    app.add_option("--seed", opt.seed, "Seed of the game's random source and of the search")
        ->capture_default_str();
    app.add_option("--out", out, "Folder for the winning plays (level_NNN.txt)")
        ->capture_default_str();
    app.add_option("--content", content, "Content folder (default: the game's)");
    CLI11_PARSE(app, argc, argv);
    if (jobs < 1) jobs = 1;

    spdlog::set_level(spdlog::level::err); // levels without their sound files warn
    if (!content.empty()) engine::Resources::instance().setRoot(content);
    if (levels.empty()) {
        engine::ErrorList errors;
        engine::BuildList build = engine::loadBuildList(errors);
        for (size_t i = 1; i < build.scenes.size(); ++i)
            if (levelcheck::levelNumber(build.scenes[i]) >= 0)
                levels.push_back(static_cast<int>(i));
        if (levels.empty()) {
            std::fprintf(stderr, "solve: the build list of %s holds no level_NNN scenes\n",
                         engine::Resources::instance().root().c_str());
            return 2;
        }
    }

    std::map<int, Row> done;
    solve::runInChildren(
        levels.size(), jobs, [&](size_t i) { return solveOne(levels[i], opt, out); },
        [&](size_t i, const std::string& text, bool ok, double wall) {
            Row row{solve::decodeReport(levels[i], text), wall};
            if (!ok) row.report.reason = "the solver's process for this level crashed";
            printLine(row);
            done[levels[i]] = row;
        });

    std::vector<Row> rows;
    bool allOk = true;
    for (int level : levels) {
        rows.push_back(done[level]);
        allOk = allOk && done[level].report.ok();
    }
    printTable(rows);
    return allOk ? 0 : 1;
}
