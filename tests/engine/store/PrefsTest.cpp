// The saved-data store: values, reopening, crash safety, unreadable files, a second process,
// a disk that fills during play.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>
#include <signal.h>
#include <spdlog/sinks/ostream_sink.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/store/Prefs.h"
#include "support/SmallDisk.h"
#include "support/TempDir.h"

using namespace engine;
namespace fs = std::filesystem;
using testing_support::TempDir;

namespace {

// Runs `check` in a child process; returns what it returned, or why it did not finish.
std::string inChild(const std::function<std::string()>& check, bool asNobody) {
    // The pipe carries the text back, because assertion failures and variables in a forked child
    // never reach the parent.
    int fds[2];
    if (::pipe(fds) != 0) return "no pipe";
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        // This text is what the parent receives if the change of user fails, so a check that never
        // ran cannot look like a pass.
        std::string out = "no setuid";
        // The group has to change first: once the user id is given up, the process no longer has
        // the right to change its group.
        if (!asNobody || (::setgid(65534) == 0 && ::setuid(65534) == 0)) out = check();
        // _exit leaves without running the exit handlers and static destructors that the child
        // copied from the test program.
        if (::write(fds[1], out.data(), out.size()) < 0) ::_exit(2);
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string out;
    char buf[256];
    // The loop ends when every write end is closed, which is why the parent closes its own first.
    // Reading before waitpid also keeps a long answer from filling the pipe and blocking both
    // sides.
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;)
        out.append(buf, static_cast<size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? out : "the check crashed";
}

// Runs `check` where `target` (the folder and all in it, or one file) cannot be written.
// chmod does not stop root, so as root the check runs as "nobody", for whom root's files are
// read-only. `check` returns "" or what went wrong.
std::string whereReadOnly(const fs::path& target, const std::function<std::string()>& check) {
    // Root gets a child process, since giving up root cannot be undone in the test process itself.
    if (::geteuid() == 0) return inChild(check, true);
    // The paths are gathered before any permission changes, and the same list is used afterwards
    // to give the write right back.
    std::vector<fs::path> all{target};
    if (fs::is_directory(target))
        for (auto& e : fs::recursive_directory_iterator(target))
            all.push_back(e.path());
    for (auto& f : all)
        fs::permissions(f, fs::perms::owner_write, fs::perm_options::remove);
    std::string out = check();
    for (auto& f : all)
        fs::permissions(f, fs::perms::owner_write, fs::perm_options::add);
    return out;
}

// Leaves a saved value on disk and closes the store on return, so the caller can open the file as
// its only user. A failed ASSERT leaves only this helper, not the test that called it.
void saveCoins(const fs::path& dir, int coins) {
    auto p = Prefs::open(dir.string());
    ASSERT_TRUE(p->persistent()) << p->openError();
    p->setInt("coins", coins);
}

} // namespace

TEST(PrefsTest, RoundTripsEachTypeAndSurvivesReopening) {
    TempDir dir;
    // Used both as key and as value, so quotes and SQL text have to survive in either place.
    const std::string odd = "'); DROP TABLE prefs; --";
    {
        auto p = Prefs::open(dir.path.string());
        ASSERT_TRUE(p->persistent()) << p->openError();
        EXPECT_EQ(p->getInt("PassedLevel12", -1), -1);
        EXPECT_EQ(p->getString("lang", "en"), "en");
        p->setInt("PassedLevel12", 1);
        // The smallest int is written as a difference because 2147483648 does not fit in an int
        // literal.
        p->setInt("coins", -2147483647 - 1);
        p->setFloat("volume", 0.25f);
        p->setString("name", "Фон ☃");
        p->setString(odd, odd);
        p->setInt("gone", 5);
        p->deleteKey("gone");
        EXPECT_FALSE(p->hasKey("gone"));
    }
    auto p = Prefs::open(dir.path.string());
    // These reads come from a new store object, so the values must have come from the file.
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
    // The store has to be closed first, since a second user of an open file gets only an in-memory
    // copy. Reopening then shows that deleteAll reached the disk.
    p.reset();
    EXPECT_FALSE(Prefs::open(dir.path.string())->hasKey("PassedLevel12"));
}

TEST(PrefsTest, EngineServiceAndFallback) {
    prefs().setInt("k", 3); // no engine: the process-wide in-memory store
    EXPECT_EQ(prefs().getInt("k"), 3);
    Engine eng;
    Prefs& mine = Prefs::install(eng, Prefs::openInMemory());
    EXPECT_EQ(&prefs(), &mine);
    // The installed store starts empty. The k written above stayed in the process-wide fallback
    // store.
    EXPECT_FALSE(prefs().hasKey("k"));
}

TEST(PrefsTest, DataDirFollowsXdgThenHome) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // A copy is needed, because the pointer from getenv may no longer be valid after setenv.
    std::string keep = oldXdg ? oldXdg : "";
    // A folder passed as argument wins over the environment.
    EXPECT_EQ(resolveDataDir("/tmp/x"), "/tmp/x");
    setenv("XDG_DATA_HOME", "/data", 1);
    EXPECT_EQ(resolveDataDir(), "/data/tumbledown");
    setenv("XDG_DATA_HOME", "relative", 1);
    // A relative XDG_DATA_HOME is ignored, so the folder under HOME is used.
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
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // store opens it.
    std::ofstream(file) << "this is not a database, it is a text file written over the store";
    auto p = Prefs::open(dir.path.string());
    ASSERT_TRUE(p->persistent()) << p->openError();
    EXPECT_FALSE(p->movedAsideTo().empty());
    EXPECT_NE(p->movedAsideTo().find(".unreadable-"), std::string::npos);
    // The unreadable file is kept under its new name rather than deleted.
    EXPECT_TRUE(fs::exists(p->movedAsideTo()));
    EXPECT_EQ(p->getInt("coins", 4), 4);
    p->setInt("coins", 9);
    p.reset();
    // The replacement store saves normally: the 9 is still there after closing and reopening.
    EXPECT_EQ(Prefs::open(dir.path.string())->getInt("coins"), 9);
}

TEST(PrefsTest, SecondUserOfTheFileIsToldAndRunsInMemory) {
    TempDir dir;
    auto first = Prefs::open(dir.path.string());
    first->setInt("a", 1);
    // Opened while the first store still holds the file, which is what turns this one into an
    // in-memory copy.
    auto second = Prefs::open(dir.path.string());
    EXPECT_FALSE(second->persistent());
    EXPECT_NE(second->openError().find("in use by another tumbledown process"), std::string::npos);
    EXPECT_FALSE(second->notSavedReason().empty());
    EXPECT_EQ(second->getInt("a"), 1) << "the second one still shows the progress";
    second->setInt("a", 2); // stays in memory
    EXPECT_EQ(first->getInt("a"), 1);
    // The second store closes last, so a late write of its 2 would show up in the check below.
    first.reset();
    second.reset();
    EXPECT_EQ(Prefs::open(dir.path.string())->getInt("a"), 1);
}

// A child writes keys and reports each one whose write returned; it is killed at a random
// moment. Every reported key must be there and the file must open cleanly.
TEST(PrefsTest, KilledWriterNeverLosesAReturnedWrite) {
    TempDir dir;
    // The fixed seed repeats the same sequence of waits on every execution, though where the kill
    // lands in the writer still varies.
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
            // Separate exit codes tell a store that would not open (3) from a broken pipe write
            // (4) when the parent prints the status.
            if (!p->persistent()) ::_exit(3);
            // The loop has no end of its own, so the writer can stop only through the kill or one
            // of the error exits.
            for (int i = 0;; ++i) {
                std::string key = "run" + std::to_string(run) + "_" + std::to_string(i);
                if (i % 3 == 0)
                    p->setInt(key, i);
                else if (i % 3 == 1)
                    p->setFloat(key, static_cast<float>(i) + 0.5f);
                else
                    p->setString(key, "v" + std::to_string(i));
                // The number goes out only after the set call has returned. Sending it earlier
                // would claim a write that might still be under way. So few bytes enter a pipe
                // whole, so the parent never reads half a number.
                if (::write(fds[1], &i, sizeof i) != sizeof i) ::_exit(4);
            }
        }
        ::close(fds[1]);
        // The wait is 0 to 60 ms, so the kill may come before the first key, while the store is
        // opening or in the middle of a write.
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 60000)(rng)));
        ::kill(pid, SIGKILL);
        // Stays at -1 if no key was reported. The key loop below then checks nothing, but the file
        // must still open.
        int last = -1, v;
        while (::read(fds[0], &v, sizeof v) == sizeof v)
            last = v;
        ::close(fds[0]);
        int status = 0;
        ::waitpid(pid, &status, 0);
        // Waiting for the child also makes sure that it is gone and its hold on the file released
        // before the parent opens the store.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: " << status;

        auto p = Prefs::open(dir.path.string());
        ASSERT_TRUE(p->persistent()) << p->openError();
        ASSERT_TRUE(p->movedAsideTo().empty());
        // Only reported keys are checked. Key last + 1 may or may not have been saved, as its
        // write could have finished just before the kill.
        for (int i = 0; i <= last; ++i) {
            std::string key = "run" + std::to_string(run) + "_" + std::to_string(i);
            ASSERT_TRUE(p->hasKey(key)) << key << " of " << last;
            // The types rotate as in the writer: 0 is an int, 1 is the float 1.5, 2 is the string
            // v2, and 3 is an int again.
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

// Storage that cannot be written: the progress is shown, the run's changes stay in memory, the
// player is told, and the file is left exactly as it was.
TEST(PrefsTest, ReadOnlyStorageShowsTheProgressAndNeverWritesTheFile) {
    struct Case {
        const char* name;
        bool keepLockFile; // a read-only folder where an earlier run left its lock file
    };
    for (Case c : {Case{"fresh read-only folder", false}, Case{"lock file left", true}}) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        saveCoins(dir.path, 7);
        fs::path file = dir.path / Prefs::kFileName;
        // Without the lock file the store would have to create one in a folder that refuses new
        // files. With it, the lock file exists but cannot be written.
        if (!c.keepLockFile) fs::remove(file.string() + ".lock");
        // Taken after the setup has closed the store, so any later difference comes from the
        // read-only run.
        auto before = fs::last_write_time(file);
        auto sizeBefore = fs::file_size(file);
        // The check reports by returned text instead of EXPECT, because as root it runs in a child
        // process.
        std::string problem = whereReadOnly(dir.path, [&]() -> std::string {
            auto p = Prefs::open(dir.path.string());
            if (p->persistent()) return "claims to save";
            if (p->notSavedReason().empty()) return "does not tell the player";
            if (p->getInt("coins") != 7) return "lost the progress: " + p->openError();
            p->setInt("coins", 8);
            if (p->getInt("coins") != 8) return "lost the run's change";
            return "";
        });
        EXPECT_EQ(problem, "");
        EXPECT_EQ(fs::last_write_time(file), before);
        EXPECT_EQ(fs::file_size(file), sizeBefore);
        int files = 0;
        for ([[maybe_unused]] auto& e : fs::directory_iterator(dir.path))
            ++files;
        // Two files are the store and its lock; one is the store alone.
        EXPECT_EQ(files, c.keepLockFile ? 2 : 1) << "nothing moved aside or added";
        // The folder is writable again here, and the file still holds 7 and not the 8 set during
        // the run.
        EXPECT_EQ(Prefs::open(dir.path.string())->getInt("coins"), 7);
    }
}

// A read-only file in a writable folder: SQLite opens it for reading without a word.
TEST(PrefsTest, ReadOnlyFileIsNotReportedAsSaving) {
    TempDir dir;
    saveCoins(dir.path, 3);
    fs::path file = dir.path / Prefs::kFileName;
    // As root the child is "nobody": let it write the folder and the lock, not the file.
    ::chmod(dir.path.c_str(), 0777);
    ::chmod((file.string() + ".lock").c_str(), 0666);
    // Only the store file is the target, so the folder and the lock file stay writable.
    std::string problem = whereReadOnly(file, [&]() -> std::string {
        auto p = Prefs::open(dir.path.string());
        if (p->persistent() || p->notSavedReason().empty()) return "claims to save";
        if (p->getInt("coins") != 3) return "lost the progress: " + p->openError();
        p->setInt("coins", 4);
        return "";
    });
    EXPECT_EQ(problem, "");
    // The 4 set during the check stayed in memory.
    EXPECT_EQ(Prefs::open(dir.path.string())->getInt("coins"), 3);
}

TEST(PrefsTest, FolderThatCannotBeMadeRunsInMemoryAndSaysSo) {
    TempDir dir;
    fs::create_directories(dir.path);
    std::ofstream(dir.path / "afile") << "x";
    // A path below a regular file can never become a folder, and this holds for root too, so no
    // change of permissions is needed.
    auto p = Prefs::open((dir.path / "afile" / "tumbledown").string());
    EXPECT_FALSE(p->persistent());
    EXPECT_FALSE(p->notSavedReason().empty());
    EXPECT_EQ(p->getInt("coins", 5), 5);
    p->setInt("coins", 6);
    EXPECT_EQ(p->getInt("coins"), 6);
    EXPECT_TRUE(Prefs::openInMemory()->notSavedReason().empty()) << "memory on purpose is fine";
}

// A disk that is full at launch (here: no file may grow): the saved progress still shows.
TEST(PrefsTest, FullDiskKeepsTheProgressAndStopsSaving) {
    TempDir dir;
    saveCoins(dir.path, 11);
    std::string problem = inChild(
        [&] {
            ::signal(SIGXFSZ, SIG_IGN);
            // A size limit of zero makes each write that would extend a file fail. SIGXFSZ is
            // ignored so that the write returns an error instead of the signal ending the process.
            // The limit holds for the whole process, hence the child; the pipe is not a regular
            // file, so the answer still gets out.
            rlimit none{0, 0};
            ::setrlimit(RLIMIT_FSIZE, &none);
            auto p = Prefs::open(dir.path.string());
            // Fifty values of 4096 bytes are about 200 KB, more than could fit without the file
            // growing.
            for (int i = 0; i < 50; ++i)
                p->setString("big" + std::to_string(i), std::string(4096, 'x'));
            // Problems are collected rather than returned at the first one, so a failure shows
            // everything that went wrong.
            std::string out;
            if (p->getInt("coins") != 11) out += "lost the progress; ";
            if (p->persistent() || p->notSavedReason().empty()) out += "claims to save; ";
            if (p->getString("big3").size() != 4096) out += "lost the run's change; ";
            return out;
        },
        false);
    // The child keeps its user, because the size limit binds root as well.
    EXPECT_EQ(problem, "");
    auto p = Prefs::open(dir.path.string());
    EXPECT_EQ(p->getInt("coins"), 11);
    // A full disk must not be taken for an unreadable file, which would have been moved aside
    // along with the progress.
    EXPECT_TRUE(p->movedAsideTo().empty());
}

namespace {

uintmax_t sizeOr0(const fs::path& f) {
    std::error_code ec;
    auto n = fs::file_size(f, ec);
    return ec ? 0 : n;
}

// Every log line of a block of code.
struct LogCapture {
    std::ostringstream out;
    std::shared_ptr<spdlog::logger> old = spdlog::default_logger();
    LogCapture() {
        auto logger = std::make_shared<spdlog::logger>(
            "capture", std::make_shared<spdlog::sinks::ostream_sink_mt>(out));
        logger->set_level(spdlog::level::info);
        spdlog::set_default_logger(logger);
    }
    ~LogCapture() { spdlog::set_default_logger(old); }
};

} // namespace

// A disk that fills during play and is freed again: every change of the run is in the file
// after a normal quit, and the write-ahead log stays small throughout.
TEST(PrefsTest, FullDiskDuringPlayKeepsEveryChangeAndSavesItWhenThereIsRoomAgain) {
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a small file system needs root";
    testing_support::SmallDisk disk(256);
    if (!disk.mounted) GTEST_SKIP() << "cannot mount a 256 KiB tmpfs: " << disk.error;
    const fs::path data = disk.dir.path / "data";
    const fs::path wal = data / (std::string(Prefs::kFileName) + "-wal");
    uintmax_t walMost = 0;
    int before = 0, during = 0, after = 0;
    {
        auto p = Prefs::open(data.string());
        ASSERT_TRUE(p->persistent()) << p->openError();
        // No waiting in the test: every write may try the file again.
        p->setRetryDelays(std::chrono::milliseconds(0), std::chrono::milliseconds(0));
        for (; before < 200; ++before) {
            p->setInt("PassedLevel" + std::to_string(before), 1);
            p->setInt("SAVE_COINS", before);
            walMost = std::max(walMost, sizeOr0(wal));
        }
        ASSERT_TRUE(p->persistent()) << "200 small writes fit a 256 KiB disk";
        EXPECT_LT(walMost, 160u * 1024) << "the write-ahead log is checkpointed and kept small";

        const size_t filled = disk.fill();
        EXPECT_GT(filled, 0u);
        // Small writes may still fit the journal's tail; this one cannot.
        p->setString("story", std::string(64 * 1024, 's'));
        EXPECT_TRUE(p->savingPaused());
        for (; during < 60; ++during) {
            p->setInt("OpenLevel" + std::to_string(during), 1);
            p->setString("NAME_WARDROBE", "KING" + std::to_string(during));
        }
        p->deleteKey("PassedLevel0");
        EXPECT_TRUE(p->savingPaused());
        EXPECT_FALSE(p->persistent());
        EXPECT_EQ(p->notSavedReason(), "the disk is full");
        EXPECT_EQ(p->getString("NAME_WARDROBE"), "KING59") << "the run goes on from memory";
        const size_t kept = p->unsavedChanges();
        EXPECT_EQ(kept, 63u);

        disk.freeSpace();
        for (; after < 30; ++after)
            p->setInt("MaxScoreLevel" + std::to_string(after), 900 + after);
        EXPECT_FALSE(p->savingPaused());
        EXPECT_EQ(p->savingResumed(), 1);
        EXPECT_TRUE(p->notSavedReason().empty());
        EXPECT_EQ(p->unsavedChanges(), 0u);
        walMost = std::max(walMost, sizeOr0(wal));
        std::printf("[ figures  ] 256 KiB disk: %d writes before (wal at most %ju bytes), filler "
                    "%zu bytes, %d writes while full (%zu keys kept), %d after\n",
                    before * 2, walMost, filled, during * 2 + 2, kept, after);
    }
    auto p = Prefs::open(data.string());
    ASSERT_TRUE(p->persistent()) << p->openError();
    EXPECT_FALSE(p->hasKey("PassedLevel0"));
    for (int i = 1; i < before; ++i)
        ASSERT_EQ(p->getInt("PassedLevel" + std::to_string(i)), 1) << i;
    EXPECT_EQ(p->getInt("SAVE_COINS"), before - 1);
    for (int i = 0; i < during; ++i)
        ASSERT_EQ(p->getInt("OpenLevel" + std::to_string(i)), 1) << i;
    EXPECT_EQ(p->getString("NAME_WARDROBE"), "KING59");
    EXPECT_EQ(p->getString("story").size(), 64u * 1024);
    for (int i = 0; i < after; ++i)
        ASSERT_EQ(p->getInt("MaxScoreLevel" + std::to_string(i)), 900 + i) << i;
}

// While writes fail, the file is tried again only when the back-off has run out, and the
// wait doubles up to its bound; a quit writes what the disk has room for again.
TEST(PrefsTest, FullDiskRetriesWithABoundedBackOffAndTheQuitWritesWhatWasKept) {
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a small file system needs root";
    testing_support::SmallDisk disk(256);
    if (!disk.mounted) GTEST_SKIP() << "cannot mount a 256 KiB tmpfs: " << disk.error;
    const fs::path data = disk.dir.path / "data";
    {
        auto p = Prefs::open(data.string());
        ASSERT_TRUE(p->persistent()) << p->openError();
        p->setInt("SAVE_COINS", 5);
        p->setRetryDelays(std::chrono::milliseconds(40), std::chrono::milliseconds(80));
        disk.fill();
        p->setString("big", std::string(64 * 1024, 'x'));
        ASSERT_TRUE(p->savingPaused());
        disk.freeSpace();
        p->setInt("SAVE_COINS", 6);
        EXPECT_TRUE(p->savingPaused()) << "the first wait has not run out";
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
        EXPECT_TRUE(p->retrySaving());
        EXPECT_FALSE(p->savingPaused());
        p->setInt("SAVE_COINS", 7); // the journal starts over and is cut back to its limit
        disk.fill();
        p->setString("big2", std::string(64 * 1024, 'y'));
        ASSERT_TRUE(p->savingPaused());
        disk.freeSpace();
        // The file takes it again only at the quit.
    }
    auto p = Prefs::open(data.string());
    EXPECT_EQ(p->getInt("SAVE_COINS"), 7);
    EXPECT_EQ(p->getString("big").size(), 64u * 1024);
    EXPECT_EQ(p->getString("big2").size(), 64u * 1024);
}

// A process killed while the disk is full loses only what it wrote while it was full.
TEST(PrefsTest, KillWhileTheDiskIsFullLosesOnlyTheWritesOfThatTime) {
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a small file system needs root";
    testing_support::SmallDisk disk(256);
    if (!disk.mounted) GTEST_SKIP() << "cannot mount a 256 KiB tmpfs: " << disk.error;
    const fs::path data = disk.dir.path / "data";
    std::string problem = inChild(
        [&] {
            auto p = Prefs::open(data.string());
            if (!p->persistent()) return std::string("cannot open");
            p->setInt("SAVE_COINS", 40);
            disk.fill();
            p->setString("story", std::string(64 * 1024, 's'));
            p->setInt("SAVE_COINS", 41);
            if (!p->savingPaused()) return std::string("the disk did not fill");
            ::kill(::getpid(), SIGKILL); // no destructor, no last try
            return std::string("still alive");
        },
        false);
    EXPECT_EQ(problem, "the check crashed") << "killed as planned";
    disk.freeSpace();
    auto p = Prefs::open(data.string());
    ASSERT_TRUE(p->persistent()) << p->openError();
    EXPECT_EQ(p->getInt("SAVE_COINS"), 40) << "what was saved before the disk filled";
    EXPECT_FALSE(p->hasKey("story"));
}

// A database of another program is moved aside untouched; a number past its type's range
// reads as the default and says so in the log.
TEST(PrefsTest, AnotherProgramsDatabaseIsMovedAsideAndNumbersPastTheirRangeReadAsDefaults) {
    struct Case {
        const char* what;
        const char* sql;
    };
    for (const Case& c : {
             Case{"no prefs table", "CREATE TABLE users(name TEXT); INSERT INTO users VALUES('a')"},
             Case{"a prefs table of other columns",
                  "CREATE TABLE prefs(id INTEGER, name TEXT, data BLOB)"},
         }) {
        TempDir dir;
        fs::create_directories(dir.path);
        const fs::path file = dir.path / Prefs::kFileName;
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, c.sql, nullptr, nullptr, nullptr), SQLITE_OK) << c.what;
        sqlite3_close(db);
        auto p = Prefs::open(dir.path.string());
        EXPECT_TRUE(p->persistent()) << c.what << ": " << p->openError();
        ASSERT_FALSE(p->movedAsideTo().empty()) << c.what;
        EXPECT_NE(p->openError().find("not this game's saved data"), std::string::npos)
            << p->openError();
        p->setInt("SAVE_COINS", 3);
        // The other file is as it was.
        ASSERT_EQ(sqlite3_open(p->movedAsideTo().c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(
                      db,
                      "SELECT * FROM sqlite_master WHERE name = 'prefs' AND "
                      "sql LIKE '%key%'",
                      [](void*, int, char**, char**) { return 1; }, nullptr, nullptr),
                  SQLITE_OK)
            << c.what << ": no prefs table of ours was added";
        sqlite3_close(db);
    }

    TempDir dir;
    {
        auto p = Prefs::open(dir.path.string());
        p->setInt("PassedLevel1", 1);
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir.path / Prefs::kFileName).c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO prefs VALUES('SAVE_COINS', 99999999999), "
                           "('MaxScoreLevel1', -2147483649), ('volume', 1e300)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    LogCapture log;
    auto p = Prefs::open(dir.path.string());
    EXPECT_TRUE(p->movedAsideTo().empty()) << "one bad value does not lose the rest";
    EXPECT_EQ(p->getInt("PassedLevel1"), 1);
    EXPECT_EQ(p->getInt("SAVE_COINS", 0), 0);
    EXPECT_EQ(p->getInt("MaxScoreLevel1", 0), 0);
    EXPECT_EQ(p->getFloat("volume", 0.5f), 0.5f);
    const std::string text = log.out.str();
    for (const char* key :
         {"\"SAVE_COINS\" holds 99999999999", "\"MaxScoreLevel1\" holds", "\"volume\" holds"})
        EXPECT_NE(text.find(key), std::string::npos) << key << " in:\n" << text;
}
