// The saved-data store: values, reopening, crash safety, unreadable files, a second process.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/store/Prefs.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

struct TempDir {
    fs::path path;
    TempDir() {
        static int n = 0;
        path = fs::temp_directory_path() /
               ("td_prefs_" + std::to_string(::getpid()) + "_" + std::to_string(n++));
        fs::remove_all(path);
    }
    ~TempDir() { fs::remove_all(path); }
};

} // namespace

TEST(PrefsTest, RoundTripsEachTypeAndSurvivesReopening) {
    TempDir dir;
    const std::string odd = "'); DROP TABLE prefs; --";
    {
        auto p = Prefs::open(dir.path.string());
        ASSERT_TRUE(p->persistent()) << p->openError();
        EXPECT_EQ(p->getInt("PassedLevel12", -1), -1);
        EXPECT_EQ(p->getString("lang", "en"), "en");
        p->setInt("PassedLevel12", 1);
        p->setInt("coins", -2147483647 - 1);
        p->setFloat("volume", 0.25f);
        p->setString("name", "Фон ☃");
        p->setString(odd, odd);
        p->setInt("gone", 5);
        p->deleteKey("gone");
        EXPECT_FALSE(p->hasKey("gone"));
    }
    auto p = Prefs::open(dir.path.string());
    EXPECT_EQ(p->getInt("PassedLevel12"), 1);
    EXPECT_EQ(p->getInt("coins"), -2147483647 - 1);
    EXPECT_FLOAT_EQ(p->getFloat("volume"), 0.25f);
    EXPECT_EQ(p->getString("name"), "Фон ☃");
    EXPECT_EQ(p->getString(odd), odd);
    EXPECT_FALSE(p->hasKey("gone"));
    // A key read as another type gives the default.
    EXPECT_EQ(p->getInt("volume", 7), 7);
    EXPECT_EQ(p->getString("coins", "x"), "x");
    p->deleteAll();
    EXPECT_FALSE(p->hasKey("name"));
    p.reset();
    EXPECT_FALSE(Prefs::open(dir.path.string())->hasKey("PassedLevel12"));
}

TEST(PrefsTest, EngineServiceAndFallback) {
    prefs().setInt("k", 3); // no engine: the process-wide in-memory store
    EXPECT_EQ(prefs().getInt("k"), 3);
    Engine eng;
    Prefs& mine = Prefs::install(eng, Prefs::openInMemory());
    EXPECT_EQ(&prefs(), &mine);
    EXPECT_FALSE(prefs().hasKey("k"));
}

TEST(PrefsTest, DataDirFollowsXdgThenHome) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    std::string keep = oldXdg ? oldXdg : "";
    EXPECT_EQ(resolveDataDir("/tmp/x"), "/tmp/x");
    setenv("XDG_DATA_HOME", "/data", 1);
    EXPECT_EQ(resolveDataDir(), "/data/tumbledown");
    setenv("XDG_DATA_HOME", "relative", 1);
    EXPECT_EQ(resolveDataDir(), std::string(std::getenv("HOME")) + "/.local/share/tumbledown");
    if (oldXdg)
        setenv("XDG_DATA_HOME", keep.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

TEST(PrefsTest, UnreadableFileIsMovedAsideAndPlayStartsFromDefaults) {
    TempDir dir;
    fs::create_directories(dir.path);
    fs::path file = dir.path / Prefs::kFileName;
    std::ofstream(file) << "this is not a database, it is a text file written over the store";
    auto p = Prefs::open(dir.path.string());
    ASSERT_TRUE(p->persistent()) << p->openError();
    EXPECT_FALSE(p->movedAsideTo().empty());
    EXPECT_NE(p->movedAsideTo().find(".unreadable-"), std::string::npos);
    EXPECT_TRUE(fs::exists(p->movedAsideTo()));
    EXPECT_EQ(p->getInt("coins", 4), 4);
    p->setInt("coins", 9);
    p.reset();
    EXPECT_EQ(Prefs::open(dir.path.string())->getInt("coins"), 9);
}

TEST(PrefsTest, SecondUserOfTheFileIsToldAndRunsInMemory) {
    TempDir dir;
    auto first = Prefs::open(dir.path.string());
    first->setInt("a", 1);
    auto second = Prefs::open(dir.path.string());
    EXPECT_FALSE(second->persistent());
    EXPECT_NE(second->openError().find("in use by another tumbledown process"), std::string::npos);
    second->setInt("a", 2); // stays in memory
    EXPECT_EQ(first->getInt("a"), 1);
    first.reset();
    second.reset();
    EXPECT_EQ(Prefs::open(dir.path.string())->getInt("a"), 1);
}

// A child writes keys and reports each one whose write returned; it is killed at a random
// moment. Every reported key must be there and the file must open cleanly.
TEST(PrefsTest, KilledWriterNeverLosesAReturnedWrite) {
    TempDir dir;
    std::mt19937 rng(20261222);
    for (int run = 0; run < 50; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            auto p = Prefs::open(dir.path.string());
            if (!p->persistent()) ::_exit(3);
            for (int i = 0;; ++i) {
                std::string key = "run" + std::to_string(run) + "_" + std::to_string(i);
                if (i % 3 == 0)
                    p->setInt(key, i);
                else if (i % 3 == 1)
                    p->setFloat(key, static_cast<float>(i) + 0.5f);
                else
                    p->setString(key, "v" + std::to_string(i));
                if (::write(fds[1], &i, sizeof i) != sizeof i) ::_exit(4);
            }
        }
        ::close(fds[1]);
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 60000)(rng)));
        ::kill(pid, SIGKILL);
        int last = -1, v;
        while (::read(fds[0], &v, sizeof v) == sizeof v)
            last = v;
        ::close(fds[0]);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: " << status;

        auto p = Prefs::open(dir.path.string());
        ASSERT_TRUE(p->persistent()) << p->openError();
        ASSERT_TRUE(p->movedAsideTo().empty());
        for (int i = 0; i <= last; ++i) {
            std::string key = "run" + std::to_string(run) + "_" + std::to_string(i);
            ASSERT_TRUE(p->hasKey(key)) << key << " of " << last;
            if (i % 3 == 0) {
                EXPECT_EQ(p->getInt(key), i);
            } else if (i % 3 == 1) {
                EXPECT_FLOAT_EQ(p->getFloat(key), static_cast<float>(i) + 0.5f);
            } else {
                EXPECT_EQ(p->getString(key), "v" + std::to_string(i));
            }
        }
    }
}
