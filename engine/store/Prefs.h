#pragma once
// Saved data: ints, floats and texts by key in one SQLite file. Reads come from memory; every
// write is committed before the call returns, so a crash loses nothing that was written.
#include <memory>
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

    // False when the values only live in memory (tests, or the file could not be used).
    bool persistent() const { return db_ != nullptr; }
    // Why this run's progress will not be saved, for the player; "" while it is saved (and for
    // a store made in memory on purpose).
    const std::string& notSavedReason() const { return notSaved_; }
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
    void writeFailed(const char* what, const std::string& key, const std::string& why);
    void closeDb();

    sqlite3* db_ = nullptr;
    int lockFd_ = -1;
    std::string path_;
    std::string openError_;
    std::string movedAside_;
    std::string notSaved_;
    std::unordered_map<std::string, Value> values_;
};

// The current engine's Prefs, or a process-wide in-memory one when none was installed.
Prefs& prefs();

} // namespace engine
