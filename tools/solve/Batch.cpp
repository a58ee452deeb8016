#include "tools/solve/Batch.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

#include <nlohmann/json.hpp>

namespace solve {

namespace {

using Clock = std::chrono::steady_clock;

[[noreturn]] void child(size_t i, const std::function<std::string(size_t)>& work, int fd) {
    if (std::FILE* null = std::freopen("/dev/null", "w", stdout)) (void)null;
    const std::string text = work(i);
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        const ssize_t n = write(fd, p, left);
        if (n <= 0) break;
        p += n;
        left -= static_cast<size_t>(n);
    }
    close(fd);
    std::_Exit(0);
}

} // namespace

void runInChildren(size_t count, int jobs, const std::function<std::string(size_t)>& work,
                   const std::function<void(size_t, const std::string&, bool, double)>& done) {
    struct Running {
        size_t item;
        pid_t pid;
        Clock::time_point start;
        std::string text;
    };
    std::map<int, Running> running; // by the read end of its pipe
    size_t next = 0;
    if (jobs < 1) jobs = 1;
    while (next < count || !running.empty()) {
        while (next < count && static_cast<int>(running.size()) < jobs) {
            int fds[2];
            if (pipe(fds) != 0) {
                std::perror("pipe");
                std::exit(2);
            }
            std::fflush(stdout);
            std::fflush(stderr);
            const pid_t pid = fork();
            if (pid < 0) {
                std::perror("fork");
                std::exit(2);
            }
            if (pid == 0) {
                close(fds[0]);
                for (auto& [fd, r] : running)
                    close(fd);
                child(next, work, fds[1]);
            }
            close(fds[1]);
            running[fds[0]] = {next++, pid, Clock::now(), {}};
        }
        // Read whatever the children have written; a child's end of file is its end.
        std::vector<pollfd> polls;
        for (auto& [fd, r] : running)
            polls.push_back({fd, POLLIN, 0});
        if (poll(polls.data(), polls.size(), -1) < 0) continue;
        for (const pollfd& p : polls) {
            if (!(p.revents & (POLLIN | POLLHUP | POLLERR))) continue;
            Running& r = running[p.fd];
            char buf[4096];
            const ssize_t n = read(p.fd, buf, sizeof buf);
            if (n > 0) {
                r.text.append(buf, static_cast<size_t>(n));
                continue;
            }
            close(p.fd);
            int status = 0;
            waitpid(r.pid, &status, 0);
            const bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
            const double wall = std::chrono::duration<double>(Clock::now() - r.start).count();
            const Running finished = std::move(r);
            running.erase(p.fd);
            done(finished.item, finished.text, ok, wall);
        }
    }
}

std::string verdict(const LevelReport& r) {
    if (!r.loaded) return "NOT LOADED";
    if (r.winsByItself) return "WINS BY ITSELF";
    return r.won ? "won" : "UNWINNABLE";
}

std::string describePlay(const std::vector<Action>& actions) {
    std::string play;
    for (const auto& a : actions) {
        char buf[96];
        std::snprintf(buf, sizeof buf, "%s%s at x %.2f, %d frames in", play.empty() ? "" : "; ",
                      a.disaster.c_str(), a.x, a.delay);
        play += buf;
    }
    return play;
}

std::string encodeReport(const LevelReport& r) {
    nlohmann::json j = {{"loaded", r.loaded},
                        {"won", r.won},
                        {"winsByItself", r.winsByItself},
                        {"plays", r.plays},
                        {"randomPlays", r.randomPlays},
                        {"randomWins", r.randomWins},
                        {"gridPlays", r.gridPlays},
                        {"gridWins", r.gridWins},
                        {"simulatedSeconds", r.simulatedSeconds},
                        {"bestScore", r.bestScore},
                        {"icons", r.icons},
                        {"unsupported", r.unsupported},
                        {"solutionSeconds", r.solutionSeconds},
                        {"reason", r.reason}};
    nlohmann::json play = nlohmann::json::array();
    for (const auto& a : r.solution)
        play.push_back({{"disaster", a.disaster}, {"delay", a.delay}, {"x", a.x}});
    j["solution"] = play;
    return j.dump();
}

LevelReport decodeReport(int level, const std::string& text) {
    LevelReport r;
    r.level = level;
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) {
        r.reason = "the solver's process for this level died";
        return r;
    }
    r.loaded = j.value("loaded", false);
    r.won = j.value("won", false);
    r.winsByItself = j.value("winsByItself", false);
    r.plays = j.value("plays", 0);
    r.randomPlays = j.value("randomPlays", 0);
    r.randomWins = j.value("randomWins", 0);
    r.gridPlays = j.value("gridPlays", 0);
    r.gridWins = j.value("gridWins", 0);
    r.simulatedSeconds = j.value("simulatedSeconds", 0.0);
    r.bestScore = j.value("bestScore", 0.0);
    r.icons = j.value("icons", std::vector<std::string>{});
    r.unsupported = j.value("unsupported", std::vector<std::string>{});
    r.solutionSeconds = j.value("solutionSeconds", 0.0);
    r.reason = j.value("reason", std::string());
    if (j.contains("solution") && j["solution"].is_array())
        for (const auto& a : j["solution"])
            r.solution.push_back(
                {a.value("disaster", std::string()), a.value("delay", 0), a.value("x", 0.0f)});
    return r;
}

} // namespace solve
