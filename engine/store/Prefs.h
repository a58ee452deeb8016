#pragma once
// Saved data: ints, floats and texts by key in one SQLite file. Reads come from memory; every
// write is committed before the call returns, so a crash loses nothing that was written. When
// a write fails (a full disk) the change stays in memory with every later one, and the store
// tries again at a later write or `retrySaving()`, waiting longer each time up to a bound;
// what it kept is written together once the file takes it again, and at the latest on close.
#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <variant>

struct sqlite3;

namespace engine {

class Engine;

// Where saved data lives: `override` when given, else $XDG_DATA_HOME/tumbledown, else
// ~/.local/share/tumbledown.
std::string resolveDataDir(const std::string& override = "");

class Prefs {
public:
    static constexpr const char* kFileName = "prefs.sqlite";

    ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    // Opens (or creates) the store in `dir`. When the file is not a store at all it is moved
    // aside and a fresh one is made. When it cannot be written (a read-only folder or file, a
    // full disk, no lock file, another process holding it) what can be read is read and the
    // run's changes stay in memory; `notSavedReason()` then says so. Both are logged;
    // `openError()` keeps the detail.
    static std::unique_ptr<Prefs> open(const std::string& dir);
    static std::unique_ptr<Prefs> openInMemory();
    // Makes `p` the engine's Prefs service, kept alive as long as the engine.
    static Prefs& install(Engine& engine, std::unique_ptr<Prefs> p);

    int getInt(const std::string& key, int def = 0) const;
    void setInt(const std::string& key, int value);
    float getFloat(const std::string& key, float def = 0) const;
    void setFloat(const std::string& key, float value);
    std::string getString(const std::string& key, const std::string& def = "") const;
    void setString(const std::string& key, const std::string& value);
    bool hasKey(const std::string& key) const;
    void deleteKey(const std::string& key);
    void deleteAll();

    // False when the values only live in memory (tests, the file could not be used, or its
    // writes fail just now).
    bool persistent() const { return db_ != nullptr && !paused_; }
    // Why this run's progress is not being saved, for the player; "" while it is saved (and
    // for a store made in memory on purpose).
    const std::string& notSavedReason() const { return notSaved_; }
    // True while writes to the file fail and the changes wait in memory for another try.
    bool savingPaused() const { return paused_; }
    // How many times saving came back after a pause.
    int savingResumed() const { return resumed_; }
    // Changes kept in memory that the file does not hold yet.
    size_t unsavedChanges() const { return pending_.size() + (pendingClear_ ? 1 : 0); }
    // Writes what was kept while saving was paused, when the back-off allows; true when the
    // file holds everything.
    bool retrySaving();
    // The wait before the first retry and its bound; each failed try doubles it.
    void setRetryDelays(std::chrono::milliseconds first, std::chrono::milliseconds most);
    const std::string& openError() const { return openError_; }
    // The file the store was moved aside to when it was unreadable, or "".
    const std::string& movedAsideTo() const { return movedAside_; }
    const std::string& filePath() const { return path_; }

private:
    using Value = std::variant<int, float, std::string>;
    Prefs() = default;
    bool openFile(const std::string& path, std::string& err);
    bool loadAll(std::string& err);
    // Reads the file without writing anything to it or beside it; false when it cannot.
    bool readOnlyLoad(std::string& err);
    // Stops writing: the values stay, the file is left as it is.
    void stopSaving(const std::string& reason, const std::string& detail);
    void write(const std::string& key, const Value& v);
    // Writes the pending changes now or, while paused, when the back-off has run out.
    bool flush(bool force);
    // One transaction of every pending change; false and the reason on a failure.
    bool writePending(std::string& err, int& code);
    // Checks the file holds this game's table (or none yet); false names what it holds.
    bool ourShape(std::string& err);
    void closeDb();

    using Clock = std::chrono::steady_clock;

    sqlite3* db_ = nullptr;
    int lockFd_ = -1;
    std::string path_;
    std::string openError_;
    std::string movedAside_;
    std::string notSaved_;
    std::unordered_map<std::string, Value> values_;
    std::set<std::string> pending_; // keys changed since the file last took a write
    bool pendingClear_ = false;     // every key was deleted since then
    bool paused_ = false;
    int resumed_ = 0;
    Clock::time_point nextTry_{};
    std::chrono::milliseconds firstDelay_{500}, mostDelay_{30000}, delay_{500};
};

// The current engine's Prefs, or a process-wide in-memory one when none was installed.
Prefs& prefs();

} // namespace engine
