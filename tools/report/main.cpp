// levels_report: judges every level of the game at once. For each level 1-215 (or each map
// given) it counts the icons, movable pieces and eggs, plays it as the solver does (doing
// nothing, 200 random plays, the grid of aims, the search), draws its start screen, and
// compares its layout with every other level's. Writes levels.csv, levels.md, difficulty.png
// (gnuplot) and sheet.png into --out; prints the table and the closest pairs. Exit 1 when a
// level wins by doing nothing, does not load, or two levels are near-copies.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "engine/content/BuildList.h"
#include "engine/content/Resources.h"
#include "game/checks/LevelCheck.h"
#include "tools/report/Layout.h"
#include "tools/report/Sheet.h"
#include "tools/solve/Batch.h"

namespace {

namespace fs = std::filesystem;

// The chapters of docs/LEVELS.md: the ranges of the game's backgrounds and music.
constexpr int kChapterEnds[] = {28, 49, 93, 118, 136, 152, 215};

int chapterOf(int level) {
    int c = 1;
    for (int end : kChapterEnds) {
        if (level <= end) return c;
        ++c;
    }
    return c;
}

struct Level {
    int number = 0;
    std::string map; // the map file; empty: not made yet
    bool fromFile = false;
    solve::LevelReport solve;
    report::Layout layout;
    bool shot = false;
    double wall = 0;
    int closest = -1; // index into the list of levels
    double closestDistance = 0;
};

std::string levelFile(const std::string& dir, int level, const char* ext) {
    return (fs::path(dir) / (levelcheck::levelSceneName(level) + ext)).string();
}

// The share of wins in whole percent ("" without plays).
std::string share(int wins, int plays) {
    if (plays <= 0) return "";
    char s[16];
    std::snprintf(s, sizeof s, "%.0f", 100.0 * wins / plays);
    return s;
}

std::string percent(int wins, int plays) {
    return plays <= 0 ? "-" : share(wins, plays) + "%";
}

std::string iconNames(const std::vector<std::string>& icons) {
    std::string s;
    for (auto name : icons) {
        if (name.rfind("icons/icon", 0) == 0) name = name.substr(10);
        s += (s.empty() ? "" : " ") + name;
    }
    return s;
}

std::string result(const Level& l) {
    return l.map.empty() ? "not made" : solve::verdict(l.solve);
}

std::string solutionText(const Level& l) {
    if (!l.solve.won) return "-";
    char s[48];
    std::snprintf(s, sizeof s, "%zu use%s, %.1f s", l.solve.solution.size(),
                  l.solve.solution.size() == 1 ? "" : "s", l.solve.solutionSeconds);
    return s;
}

std::string csvField(std::string s) {
    if (s.find_first_of(",\"\n") == std::string::npos) return s;
    std::string q = "\"";
    for (char c : s)
        q += c == '"' ? std::string("\"\"") : std::string(1, c);
    return q + "\"";
}

// Runs a program (no shell), its output to ours; true when it exits 0.
bool runProgram(const std::vector<std::string>& argv) {
    std::fflush(stdout);
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        std::vector<char*> args;
        for (const auto& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        std::_Exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool writePlot(const std::vector<Level>& levels, int last, const std::string& out) {
    const std::string data = (fs::path(out) / "difficulty.dat").string();
    const std::string script = (fs::path(out) / "difficulty.gp").string();
    {
        std::ofstream d(data, std::ios::trunc);
        d << "# level, % of random plays that win, % of the grid that wins\n";
        for (const auto& l : levels)
            if (!l.map.empty() && l.solve.loaded && l.solve.randomPlays > 0)
                d << l.number << ' ' << 100.0 * l.solve.randomWins / l.solve.randomPlays << ' '
                  << (l.solve.gridPlays > 0 ? 100.0 * l.solve.gridWins / l.solve.gridPlays : 0)
                  << '\n';
    }
    std::ofstream g(script, std::ios::trunc);
    g << "set terminal pngcairo size 1600,600 font 'DejaVu Sans,11'\n"
      << "set output '" << (fs::path(out) / "difficulty.png").string() << "'\n"
      << "set title 'Share of plays that win, by level (low: hard)'\n"
      << "set xlabel 'level'\nset ylabel '% of plays that win'\n"
      << "set xrange [0:" << last + 1 << "]\nset yrange [0:105]\n"
      << "set grid ytics\nset key outside top center horizontal\n"
      << "set arrow from graph 0, first 90 to graph 1, first 90 nohead dt 3 lc rgb '#cc4444'\n";
    for (int end : kChapterEnds)
        if (end < last)
            g << "set arrow from " << end + 0.5 << ", graph 0 to " << end + 0.5
              << ", graph 1 nohead dt 2 lc rgb '#999999'\n";
    g << "plot '" << data
      << "' using 1:2 with linespoints pt 7 ps 0.8 lw 2 title 'random plays (difficulty)', "
      << "'' using 1:3 with linespoints pt 5 ps 0.7 lw 1 title 'grid of aims (narrowness)'\n";
    g.close();
    return runProgram({"gnuplot", script});
}

void writeTables(const std::vector<Level>& levels, const std::vector<report::Pair>& pairs,
                 size_t pairsShown, double threshold, int randomPlays, const std::string& out) {
    std::ofstream csv((fs::path(out) / "levels.csv").string(), std::ios::trunc);
    csv << "level,chapter,result,icons,movable_pieces,eggs,random_plays,random_wins,"
           "random_win_pct,grid_plays,grid_wins,grid_win_pct,solution_uses,solution_seconds,"
           "won,wins_by_itself,closest_level,closest_distance,note\n";
    std::ofstream md((fs::path(out) / "levels.md").string(), std::ios::trunc);
    md << "| level | ch. | icons | pieces | eggs | random wins | grid wins | solution | result | "
          "by itself | closest |\n|---|---|---|---|---|---|---|---|---|---|---|\n";
    for (const auto& l : levels) {
        const auto& r = l.solve;
        const bool made = !l.map.empty();
        char closest[48] = "-";
        if (l.closest >= 0)
            std::snprintf(closest, sizeof closest, "%d (%.2f)", levels[l.closest].number,
                          l.closestDistance);
        char seconds[16] = "";
        if (r.won) std::snprintf(seconds, sizeof seconds, "%.1f", r.solutionSeconds);
        char dist[16] = "";
        if (l.closest >= 0) std::snprintf(dist, sizeof dist, "%.3f", l.closestDistance);
        const std::string icons = iconNames(l.layout.icons);
        csv << l.number << ',' << chapterOf(l.number) << ',' << csvField(result(l)) << ','
            << csvField(icons) << ',';
        if (made && l.layout.ok)
            csv << l.layout.movable << ',' << l.layout.eggs << ',';
        else
            csv << ",,";
        if (made && r.loaded)
            csv << r.randomPlays << ',' << r.randomWins << ',' << share(r.randomWins, r.randomPlays)
                << ',' << r.gridPlays << ',' << r.gridWins << ',' << share(r.gridWins, r.gridPlays)
                << ',' << (r.won ? std::to_string(r.solution.size()) : "") << ',' << seconds << ','
                << (r.won ? "yes" : "no") << ',' << (r.winsByItself ? "yes" : "no") << ',';
        else
            csv << ",,,,,,,,,,";
        csv << (l.closest >= 0 ? std::to_string(levels[l.closest].number) : "") << ',' << dist
            << ',' << csvField(made && !r.ok() ? r.reason : "") << '\n';

        if (!made) {
            md << "| " << l.number << " | " << chapterOf(l.number)
               << " | | | | | | | not made | | |\n";
            continue;
        }
        md << "| " << l.number << " | " << chapterOf(l.number) << " | " << icons << " | "
           << (l.layout.ok ? std::to_string(l.layout.movable) : "-") << " | "
           << (l.layout.ok ? std::to_string(l.layout.eggs) : "-") << " | "
           << percent(r.randomWins, r.randomPlays) << " | " << percent(r.gridWins, r.gridPlays)
           << " | " << solutionText(l) << " | " << result(l) << " | "
           << (!r.loaded        ? "-"
               : r.winsByItself ? "WINS"
                                : "no")
           << " | " << closest << " |\n";
    }
    md << "\nRandom wins: share of " << randomPlays
       << " random plays that win (the difficulty figure). Grid wins: share of the grid of "
          "aims and timings that wins (the narrowness figure).\n\nClosest pairs (layout "
          "distance, 0 the same, 1 nothing alike; near-copies below "
       << threshold << "):\n\n| levels | distance |\n|---|---|\n";
    for (size_t i = 0; i < pairs.size() && i < pairsShown; ++i) {
        char d[16];
        std::snprintf(d, sizeof d, "%.3f", pairs[i].distance);
        md << "| " << levels[pairs[i].a].number << " and " << levels[pairs[i].b].number << " | "
           << d << (pairs[i].distance < threshold ? " NEAR-COPY" : "") << " |\n";
    }
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"levels_report: the table, plot and contact sheet of every level, and the "
                 "near-copy check"};
    solve::SolveOptions opt;
    int jobs = static_cast<int>(std::thread::hardware_concurrency());
    int last = kChapterEnds[std::size(kChapterEnds) - 1];
    std::string out = "build/reports";
    std::string content;
    std::vector<std::string> maps;
    bool noSheet = false, noPlot = false;
    double threshold = report::kNearCopyDistance;
    size_t pairsShown = 10;
    app.add_option("--maps", maps,
                   "Judge these map files (levels 1, 2... in this order) "
                   "instead of the build list's levels");
    app.add_option("--last", last, "The last level of the table")->capture_default_str();
    app.add_option("-j,--jobs", jobs, "Levels played at once (one process each)");
    app.add_option("--random", opt.randomPlays, "Random plays per level (the difficulty figure)")
        ->capture_default_str();
    app.add_option("--grid", opt.gridPlays, "Plays of the grid at most (the narrowness figure)")
        ->capture_default_str();
    app.add_option("--budget", opt.budgetSeconds, "Seconds of simulated play for the search")
        ->capture_default_str();
    app.add_option("--seed", opt.seed, "Seed of the plays")->capture_default_str();
    app.add_option("--near-copy", threshold, "Layouts closer than this are near-copies")
        ->capture_default_str();
    app.add_option("--pairs", pairsShown, "Closest pairs listed")->capture_default_str();
    app.add_option("--out", out, "Folder of the report")->capture_default_str();
    app.add_option("--content", content, "Content folder (default: the game's)");
    app.add_flag("--no-sheet", noSheet, "Draw no start screens and no contact sheet");
    app.add_flag("--no-plot", noPlot, "No plot (it needs gnuplot: scripts/setup report)");
    CLI11_PARSE(app, argc, argv);
    if (jobs < 1) jobs = 1;

    spdlog::set_level(spdlog::level::err);
    if (!content.empty()) engine::Resources::instance().setRoot(content);
    const std::string root = engine::Resources::instance().root();

    std::vector<Level> levels;
    if (!maps.empty()) {
        for (size_t i = 0; i < maps.size(); ++i) {
            Level l;
            l.number = static_cast<int>(i) + 1;
            std::error_code ec;
            l.map = fs::absolute(maps[i], ec).lexically_normal().string();
            l.fromFile = true;
            levels.push_back(l);
        }
    } else {
        engine::ErrorList errors;
        const engine::BuildList build = engine::loadBuildList(errors);
        if (!errors.empty()) {
            std::fprintf(stderr, "levels_report: %s\n", errors.text().c_str());
            return 2;
        }
        for (int n = 1; n <= last; ++n) {
            Level l;
            l.number = n;
            const std::string name = levelcheck::levelSceneName(n);
            if (n < static_cast<int>(build.scenes.size()) && build.scenes[n] == name)
                l.map = (fs::path(root) / engine::BuildList::sceneFile(name)).string();
            levels.push_back(l);
        }
    }
    std::error_code ec;
    fs::create_directories(fs::path(out) / "shots", ec);
    fs::create_directories(fs::path(out) / "solutions", ec);
    if (ec) {
        std::fprintf(stderr, "levels_report: cannot make %s: %s\n", out.c_str(),
                     ec.message().c_str());
        return 2;
    }

    std::vector<size_t> todo;
    for (size_t i = 0; i < levels.size(); ++i)
        if (!levels[i].map.empty()) todo.push_back(i);
    std::printf("levels_report: %zu levels to play of %zu, %d at a time, into %s\n", todo.size(),
                levels.size(), jobs, out.c_str());
    const auto start = std::chrono::steady_clock::now();
    solve::runInChildren(
        todo.size(), jobs,
        [&](size_t k) {
            const Level& l = levels[todo[k]];
            nlohmann::json j;
            j["layout"] = report::toJson(report::readLayout(l.map));
            solve::PlaySetup setup;
            setup.level = l.number;
            if (l.fromFile) setup.mapFile = l.map;
            const solve::LevelReport r = solve::solveLevel(setup, opt);
            if (r.won) {
                std::ofstream f(levelFile((fs::path(out) / "solutions").string(), l.number, ".txt"),
                                std::ios::trunc);
                f << r.replay;
            }
            j["solve"] = nlohmann::json::parse(solve::encodeReport(r));
            j["shot"] = !noSheet && r.loaded &&
                        solve::startScreen(
                            setup, levelFile((fs::path(out) / "shots").string(), l.number, ".png"));
            return j.dump();
        },
        [&](size_t k, const std::string& text, bool ok, double wall) {
            Level& l = levels[todo[k]];
            const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
            const bool whole = ok && j.is_object();
            l.solve = solve::decodeReport(l.number, whole ? j["solve"].dump() : "");
            if (!whole) l.solve.reason = "the report's process for this level crashed";
            l.layout = whole ? report::layoutFromJson(j["layout"]) : report::Layout{};
            l.shot = whole && j.value("shot", false);
            l.wall = wall;
            std::printf("level %d: %s, random %s, grid %s (%.1f s)\n", l.number, result(l).c_str(),
                        percent(l.solve.randomWins, l.solve.randomPlays).c_str(),
                        percent(l.solve.gridWins, l.solve.gridPlays).c_str(), wall);
            std::fflush(stdout);
        });

    // Near-copies over the whole game.
    std::vector<report::Layout> layouts;
    for (size_t i : todo)
        layouts.push_back(levels[i].layout);
    std::vector<report::Pair> pairs = report::closestPairs(layouts);
    for (auto& p : pairs) {
        p.a = todo[p.a];
        p.b = todo[p.b];
        for (auto [x, y] : {std::pair{p.a, p.b}, std::pair{p.b, p.a}})
            if (levels[x].closest < 0) {
                levels[x].closest = static_cast<int>(y);
                levels[x].closestDistance = p.distance;
            }
    }

    writeTables(levels, pairs, pairsShown, threshold, opt.randomPlays, out);
    bool failed = false;
    std::string problems;
    for (const auto& l : levels) {
        if (l.map.empty()) continue;
        if (!l.solve.loaded || !l.layout.ok) {
            failed = true;
            problems += "level " + std::to_string(l.number) + " does not load: " +
                        (l.layout.error.empty() ? l.solve.reason : l.layout.error) + "\n";
        } else if (l.solve.winsByItself) {
            failed = true;
            problems += "level " + std::to_string(l.number) + " is won by doing nothing\n";
        }
    }
    for (const auto& p : pairs)
        if (p.distance < threshold) {
            failed = true;
            char line[160];
            std::snprintf(line, sizeof line,
                          "levels %d and %d are near-copies (layout distance %.3f, below %.2f)\n",
                          levels[p.a].number, levels[p.b].number, p.distance, threshold);
            problems += line;
        }

    if (!noSheet) {
        std::vector<report::Tile> tiles;
        for (const auto& l : levels) {
            report::Tile t;
            t.level = l.number;
            if (l.shot) t.picture = levelFile((fs::path(out) / "shots").string(), l.number, ".png");
            t.caption = std::to_string(l.number) + "  " +
                        (l.map.empty() || !l.solve.loaded
                             ? result(l)
                             : percent(l.solve.randomWins, l.solve.randomPlays) + " / " +
                                   percent(l.solve.gridWins, l.solve.gridPlays) +
                                   (l.solve.won ? "" : "  UNWON"));
            tiles.push_back(t);
        }
        std::string err;
        if (!report::writeContactSheet(tiles, (fs::path(out) / "sheet.png").string(), err))
            std::fprintf(stderr, "levels_report: no contact sheet: %s\n", err.c_str());
    }
    if (!noPlot && !writePlot(levels, levels.empty() ? 1 : levels.back().number, out))
        std::fprintf(stderr, "levels_report: no plot: gnuplot failed or is missing (scripts/setup "
                             "report installs it)\n");

    std::ifstream md((fs::path(out) / "levels.md").string());
    std::printf("\n%s", std::string(std::istreambuf_iterator<char>(md), {}).c_str());
    const double took =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("\nwritten: %s/levels.csv, levels.md%s%s (%.0f s)\n", out.c_str(),
                noPlot ? "" : ", difficulty.png", noSheet ? "" : ", sheet.png", took);
    if (failed) std::printf("\n%s", problems.c_str());
    return failed ? 1 : 0;
}
