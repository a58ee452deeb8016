// solve: proves levels winnable. For each level it plays doing nothing, random plays, a coarse
// grid of aims and finer ones around the nearest misses, headless and in this process, one
// child process per level (-j at a time). Writes each level's first winning play as
// level_NNN.txt in --out (a recording `tumbledown --replay` plays), prints a line per level as
// it finishes and a table at the end. Exit 1 when a level is not won or wins by itself.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <CLI/CLI.hpp>
#include <spdlog/spdlog.h>

#include "engine/content/BuildList.h"
#include "engine/content/Resources.h"
#include "game/core/LevelCheck.h"
#include "tools/solve/Solver.h"

namespace {

namespace fs = std::filesystem;

struct Row {
    solve::LevelReport report;
    double wallSeconds = 0;
};

// A child's report to its parent, one field a line (the reason and the play may hold spaces).
std::string encode(const solve::LevelReport& r) {
    // The level, the icon lists and the recording are not sent: decode gets the level from its
    // caller and the child writes the recording itself. The first line's order must match the
    // reads in decode.
    std::ostringstream o;
    o << r.loaded << ' ' << r.won << ' ' << r.winsByItself << ' ' << r.plays << ' ' << r.randomPlays
      << ' ' << r.randomWins << ' ' << r.simulatedSeconds << ' ' << r.bestScore << '\n';
    o << r.reason << '\n';
    std::string play;
    // Uses are joined as text for people to read, for example "A at x 1.25, 40 frames in; B at x
    // -2.00, 0 frames in".
    for (const auto& a : r.solution) {
        char buf[80];
        std::snprintf(buf, sizeof buf, "%s%s at x %.2f, %d frames in", play.empty() ? "" : "; ",
                      a.disaster.c_str(), a.x, a.delay);
        play += buf;
    }
    o << play << '\n';
    return o.str();
}

solve::LevelReport decode(int level, const std::string& text) {
    solve::LevelReport r;
    r.level = level;
    std::istringstream in(text);
    std::string line;
    // No first line means the child ended before it wrote anything; loaded then stays false and
    // the verdict reads NOT LOADED.
    if (!std::getline(in, line)) {
        r.reason = "the solver's process died";
        return r;
    }
    std::istringstream f(line);
    f >> r.loaded >> r.won >> r.winsByItself >> r.plays >> r.randomPlays >> r.randomWins >>
        r.simulatedSeconds >> r.bestScore;
    std::getline(in, r.reason);
    std::string play;
    std::getline(in, play);
    // The whole text of the play goes into the disaster field of a single action, with x and delay
    // unused, because printLine and printTable show just solution.front().disaster.
    if (!play.empty()) r.solution.push_back({play, 0, 0});
    return r;
}

std::string solutionFile(const std::string& dir, int level) {
    char name[32];
    // Level 7 gives level_007.txt; the zeros keep names in numeric order up to 999.
    std::snprintf(name, sizeof name, "level_%03d.txt", level);
    return (fs::path(dir) / name).string();
}

// In the child: solve, write the play, report on `fd`.
[[noreturn]] void child(int level, const solve::SolveOptions& opt, const std::string& out, int fd) {
    // The game prints each level's end: the plays' lines are not the solver's output.
    if (std::FILE* null = std::freopen("/dev/null", "w", stdout)) (void)null;
    solve::LevelReport r = solve::solveLevel(level, opt);
    if (r.won && !out.empty()) {
        std::error_code ec;
        fs::create_directories(out, ec);
        std::ofstream f(solutionFile(out, level), std::ios::trunc);
        f << r.replay;
        if (!f) r.reason = "cannot write " + solutionFile(out, level);
    }
    const std::string text = encode(r);
    ssize_t left = static_cast<ssize_t>(text.size());
    const char* p = text.data();
    // write may take part of the text, so the loop goes on from where it stopped and gives up on
    // an error.
    while (left > 0) {
        ssize_t n = write(fd, p, static_cast<size_t>(left));
        if (n <= 0) break;
        p += n;
        left -= n;
    }
    close(fd);
    // Leaves without running static destructors or flushing the stdio buffers copied from the
    // parent. The status is 0 whatever the verdict, since the parent reads any other status as a
    // crash.
    std::_Exit(0);
}

std::string verdict(const solve::LevelReport& r) {
    if (!r.loaded) return "NOT LOADED";
    // Tested before won, since solveLevel returns with won still false when the level wins
    // untouched and the last line would call it UNWINNABLE.
    if (r.winsByItself) return "WINS BY ITSELF";
    return r.won ? "won" : "UNWINNABLE";
}

void printLine(const Row& row) {
    const auto& r = row.report;
    std::printf("level %d: %s, %d plays, %.0f s played in %.1f s", r.level, verdict(r).c_str(),
                r.plays, r.simulatedSeconds, row.wallSeconds);
    if (r.won && !r.solution.empty()) std::printf(" (%s)", r.solution.front().disaster.c_str());
    if (!r.reason.empty() && !r.won) std::printf(": %s", r.reason.c_str());
    std::printf("\n");
    std::fflush(stdout);
}

void printTable(const std::vector<Row>& rows) {
    std::printf("\n%-6s %-15s %-8s %6s %13s %9s %7s  %s\n", "level", "result", "nothing", "plays",
                "random wins", "played s", "wall s", "winning play / why not");
    for (const auto& row : rows) {
        const auto& r = row.report;
        char share[32];
        // randomPlays counts the plays made, which the budget can hold below the number asked for;
        // 6 wins in 24 prints 6/24 and 25%. With none made, the dash also avoids a division by
        // zero.
        if (r.randomPlays > 0)
            std::snprintf(share, sizeof share, "%d/%d %3.0f%%", r.randomWins, r.randomPlays,
                          100.0 * r.randomWins / r.randomPlays);
        else
            std::snprintf(share, sizeof share, "-");
        std::string note =
            r.won ? (r.solution.empty() ? "" : r.solution.front().disaster) : r.reason;
        const char* nothing = !r.loaded ? "-" : r.winsByItself ? "WINS" : "no win";
        std::printf("%-6d %-15s %-8s %6d %13s %9.0f %7.1f  %s\n", r.level, verdict(r).c_str(),
                    nothing, r.plays, share, r.simulatedSeconds, row.wallSeconds, note.c_str());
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
    app.add_option("--seed", opt.seed, "Seed of the game's random source and of the search")
        ->capture_default_str();
    app.add_option("--out", out, "Folder for the winning plays (level_NNN.txt)")
        ->capture_default_str();
    app.add_option("--content", content, "Content folder (default: the game's)");
    CLI11_PARSE(app, argc, argv);
    // hardware_concurrency may return 0 when it cannot tell, and with no job allowed the loop
    // below would start no child.
    if (jobs < 1) jobs = 1;

    // Log level and content root are set before the first fork, so every child inherits them.
    spdlog::set_level(spdlog::level::err); // levels without their sound files warn
    if (!content.empty()) engine::Resources::instance().setRoot(content);
    if (levels.empty()) {
        engine::ErrorList errors;
        engine::BuildList build = engine::loadBuildList(errors);
        // A level is named by its index in the build list, not by the number in its scene name;
        // scene 0 is passed over.
        for (size_t i = 1; i < build.scenes.size(); ++i)
            if (levelcheck::levelNumber(build.scenes[i]) >= 0)
                levels.push_back(static_cast<int>(i));
        if (levels.empty()) {
            std::fprintf(stderr, "solve: the build list of %s holds no level_NNN scenes\n",
                         engine::Resources::instance().root().c_str());
            return 2;
        }
    }

    using Clock = std::chrono::steady_clock;
    struct Running {
        int level;
        int fd;
        Clock::time_point start;
        std::string text;
    };
    // Keyed by process, because children finish in any order, while done is keyed by level so that
    // the table can follow the order asked for.
    std::map<pid_t, Running> running;
    std::map<int, Row> done;
    size_t next = 0;
    while (next < levels.size() || !running.empty()) {
        while (next < levels.size() && static_cast<int>(running.size()) < jobs) {
            int fds[2];
            if (pipe(fds) != 0) {
                std::perror("solve: pipe");
                return 2;
            }
            const int level = levels[next++];
            // Text still buffered here would be copied into the child and printed a second time
            // when the child redirects stdout.
            std::fflush(stdout);
            pid_t pid = fork();
            if (pid < 0) {
                std::perror("solve: fork");
                return 2;
            }
            if (pid == 0) {
                close(fds[0]);
                child(level, opt, out, fds[1]);
            }
            // The parent has to drop its copy of the write end: read reports the end of the data
            // once every write end is closed, so keeping it would leave the read loop below
            // waiting for ever.
            close(fds[1]);
            running[pid] = {level, fds[0], Clock::now(), {}};
        }
        int status = 0;
        // Blocks until some child ends, which frees a slot for the next level.
        pid_t pid = waitpid(-1, &status, 0);
        auto it = running.find(pid);
        if (it == running.end()) continue;
        Running& r = it->second;
        char buf[4096];
        ssize_t n;
        while ((n = read(r.fd, buf, sizeof buf)) > 0)
            r.text.append(buf, static_cast<size_t>(n));
        close(r.fd);
        Row row{decode(r.level, r.text),
                std::chrono::duration<double>(Clock::now() - r.start).count()};
        // The figures decode could read stay in the row; just the reason is replaced.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            row.report.reason = "the solver's process for this level crashed";
        printLine(row);
        done[r.level] = row;
        running.erase(it);
    }

    std::vector<Row> rows;
    bool allOk = true;
    // done keeps one row a level, so a level asked for twice prints its last result twice.
    for (int level : levels) {
        rows.push_back(done[level]);
        allOk = allOk && done[level].report.ok();
    }
    printTable(rows);
    return allOk ? 0 : 1;
}
