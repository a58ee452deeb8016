#include "engine/store/Prefs.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

// The first usable choice wins: the override, XDG_DATA_HOME, HOME, then a folder relative to the
// working directory. With XDG_DATA_HOME=/data the result is /data/tumbledown; with
// XDG_DATA_HOME=data it is ignored and HOME decides.
std::string resolveDataDir(const std::string& override) {
    if (!override.empty()) return override;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // The XDG rules ignore a relative value.
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/tumbledown";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.local/share/tumbledown";
    return ".tumbledown";
}

namespace {

// A statement that finalises itself.
struct Stmt {
    sqlite3_stmt* s = nullptr;
    Stmt(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &s, nullptr); }
    ~Stmt() { finish(); }
    // Before the connection closes.
    void finish() {
        // Clearing the pointer lets the destructor call this again after an early finish(), since
        // finalising null does nothing.
        sqlite3_finalize(s);
        s = nullptr;
    }
    explicit operator bool() const { return s != nullptr; }
};

bool exec(sqlite3* db, const char* sql, std::string& err) {
    char* msg = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &msg) == SQLITE_OK) return true;
    // The message is copied before sqlite3_free releases it.
    err = msg ? msg : sqlite3_errmsg(db);
    sqlite3_free(msg);
    return false;
}

bool unreadableCode(int code) {
    // The low byte is the primary result code: the extended code 267 (SQLITE_CORRUPT_VTAB) becomes
    // 11, SQLITE_CORRUPT. A true result lets open() move the file aside, so codes for passing
    // trouble, such as SQLITE_BUSY, SQLITE_FULL and SQLITE_IOERR, are not in the list.
    code &= 0xff;
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT || code == SQLITE_ERROR ||
           code == SQLITE_FORMAT || code == SQLITE_MISMATCH;
}

constexpr const char* kReadOnlyFile = "the file is read-only";
constexpr const char* kOtherShape = "not this game's saved data: ";

// The write-ahead log stays small: past 8 pages (32 KiB) a commit checkpoints it into the
// file (passively: never waiting for the services' connection), and a log that grew past
// 32 KiB is cut back to it when it starts over, so a nearly full disk is not filled by the
// journal of a few small writes.
constexpr const char* kSmallJournal =
    "PRAGMA wal_autocheckpoint=8; PRAGMA journal_size_limit=32768";

// The path as a file: URI, so no character of a folder name can pass for a URI parameter.
std::string uriPath(const std::string& path) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Each other byte becomes % and two hex digits, so "/a b?c" turns into "/a%20b%3Fc". The byte
    // is unsigned because isalnum and the shift below need values from 0 to 255.
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string asideName(const std::string& path) {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    std::string base = path + ".unreadable-" + stamp;
    std::string name = base;
    std::error_code ec;
    // Two files set aside within the same second must not overwrite each other: when the base name
    // is taken, "-2" is tried, then "-3" and so on.
    for (int i = 2; fs::exists(name, ec); ++i)
        name = base + "-" + std::to_string(i);
    return name;
}

} // namespace

Prefs::~Prefs() {
    // The last chance for what a full disk kept in memory.
    if (db_ && !flush(true))
        log::error("saved data: {} change(s) could not be written to {} before closing",
                   unsavedChanges(), path_);
    closeDb();
}

void Prefs::closeDb() {
    // The connection closes before the lock is let go, so another process cannot get in while this
    // one still has the database open. Both fields are reset, which makes a second call harmless.
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
    if (lockFd_ >= 0) ::close(lockFd_);
    lockFd_ = -1;
}

std::unique_ptr<Prefs> Prefs::openInMemory() {
    return std::unique_ptr<Prefs>(new Prefs());
}

bool Prefs::openFile(const std::string& path, std::string& err) {
    int rc =
        sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        err = db_ ? sqlite3_errmsg(db_) : "cannot open";
        return false;
    }
    // SQLite opens a write-protected file for reading without a word; every write would fail.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        err = kReadOnlyFile;
        return false;
    }
    sqlite3_busy_timeout(db_, 2000);
    sqlite3_extended_result_codes(db_, 0);
    // Before anything is written to it: another program's database is left as it was.
    if (!ourShape(err)) return false;
    {
        Stmt wal(db_, "PRAGMA journal_mode=WAL");
        if (!wal || sqlite3_step(wal.s) != SQLITE_ROW) {
            err = sqlite3_errmsg(db_);
            return false;
        }
        auto* mode = reinterpret_cast<const char*>(sqlite3_column_text(wal.s, 0));
        if (!mode || std::strcmp(mode, "wal") != 0) {
            err = "the journal cannot be switched to WAL";
            return false;
        }
    }
    // FULL: a commit is on disk when the call returns, power cut included.
    if (!exec(db_, "PRAGMA synchronous=FULL", err)) return false;
    if (!exec(db_, kSmallJournal, err)) return false;
    if (!exec(db_, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value)", err))
        return false;
    {
        Stmt check(db_, "PRAGMA quick_check");
        if (!check || sqlite3_step(check.s) != SQLITE_ROW) {
            err = sqlite3_errmsg(db_);
            return false;
        }
        auto* res = reinterpret_cast<const char*>(sqlite3_column_text(check.s, 0));
        if (!res || std::strcmp(res, "ok") != 0) {
            err = std::string("integrity check failed: ") + (res ? res : "?");
            return false;
        }
    }
    return loadAll(err);
}

bool Prefs::ourShape(std::string& err) {
    Stmt tables(db_, "SELECT name FROM sqlite_master WHERE type = 'table'");
    if (!tables) {
        err = sqlite3_errmsg(db_);
        return false;
    }
    int count = 0;
    bool hasPrefs = false;
    int rc;
    while ((rc = sqlite3_step(tables.s)) == SQLITE_ROW) {
        auto* name = reinterpret_cast<const char*>(sqlite3_column_text(tables.s, 0));
        ++count;
        if (name && std::strcmp(name, "prefs") == 0) hasPrefs = true;
    }
    if (rc != SQLITE_DONE) {
        err = sqlite3_errmsg(db_);
        return false;
    }
    if (count == 0) return true; // a new file
    if (!hasPrefs) {
        err = std::string(kOtherShape) + std::to_string(count) + " table(s) and no prefs table";
        return false;
    }
    Stmt cols(db_, "SELECT name FROM pragma_table_info('prefs') ORDER BY cid");
    std::string names;
    while (cols && sqlite3_step(cols.s) == SQLITE_ROW) {
        auto* name = reinterpret_cast<const char*>(sqlite3_column_text(cols.s, 0));
        if (!names.empty()) names += ", ";
        names += name ? name : "?";
    }
    if (names != "key, value") {
        err = std::string(kOtherShape) + "its prefs table has the columns (" + names + ")";
        return false;
    }
    return true;
}

bool Prefs::readOnlyLoad(std::string& err) {
    std::error_code ec;
    if (!fs::exists(path_, ec)) return true; // nothing saved yet: the defaults are the truth
    // "mode=ro" reads a WAL file through its side files when they can be used; "immutable"
    // needs none, which is what a read-only folder leaves after a clean close.
    for (const char* query : {"?mode=ro", "?immutable=1"}) {
        std::string uri = "file:" + uriPath(path_) + query;
        sqlite3* db = nullptr;
        int rc = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_busy_timeout(db, 2000);
            // The connection is lent to loadAll() and taken back at once, so db_ is null again and
            // no write can reach it. If the first way of opening fails halfway, the second starts
            // clean, because loadAll() empties the map first.
            db_ = db;
            bool ok = loadAll(err);
            db_ = nullptr;
            sqlite3_close_v2(db);
            if (ok) return true;
        } else {
            err = db ? sqlite3_errmsg(db) : "cannot open";
            sqlite3_close_v2(db);
        }
    }
    return false;
}

void Prefs::stopSaving(const std::string& reason, const std::string& detail) {
    // Closing first leaves db_ null, so later changes stay in the map, and it also gives up the
    // lock.
    closeDb();
    notSaved_ = reason;
    openError_ = detail;
    log::error("saved data: {}; progress will not be saved this run", detail);
}

bool Prefs::loadAll(std::string& err) {
    Stmt q(db_, "SELECT key, value FROM prefs");
    if (!q) {
        err = sqlite3_errmsg(db_);
        return false;
    }
    values_.clear();
    int rc;
    while ((rc = sqlite3_step(q.s)) == SQLITE_ROW) {
        if (sqlite3_column_type(q.s, 0) != SQLITE_TEXT) continue;
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(q.s, 0)),
                        static_cast<size_t>(sqlite3_column_bytes(q.s, 0)));
        switch (sqlite3_column_type(q.s, 1)) {
        case SQLITE_INTEGER: {
            const sqlite3_int64 v = sqlite3_column_int64(q.s, 1);
            if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
                log::error("saved data: \"{}\" holds {}, past the range of a whole number "
                           "({} to {}); it reads as its default",
                           key, v, std::numeric_limits<int>::min(),
                           std::numeric_limits<int>::max());
                break;
            }
            values_[key] = static_cast<int>(v);
            break;
        }
        case SQLITE_FLOAT: {
            const double v = sqlite3_column_double(q.s, 1);
            if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) {
                log::error("saved data: \"{}\" holds {}, past the range of a number; it reads "
                           "as its default",
                           key, v);
                break;
            }
            values_[key] = static_cast<float>(v);
            break;
        }
        case SQLITE_TEXT:
            values_[key] = std::string(reinterpret_cast<const char*>(sqlite3_column_text(q.s, 1)),
                                       static_cast<size_t>(sqlite3_column_bytes(q.s, 1)));
            break;
        default:
            break; // a value we never write: ignore it
        }
    }
    if (rc != SQLITE_DONE) {
        err = sqlite3_errmsg(db_);
        return false;
    }
    return true;
}

std::unique_ptr<Prefs> Prefs::open(const std::string& dir) {
    auto p = std::unique_ptr<Prefs>(new Prefs());
    std::error_code ec;
    fs::create_directories(dir, ec);
    p->path_ = (fs::path(dir) / kFileName).string();
    // The file cannot be written: show what it holds, keep this run's changes in memory and
    // leave the file exactly as it is.
    auto readOnly = [&](const std::string& reason, std::string detail) {
        p->closeDb();
        std::string err;
        if (!p->readOnlyLoad(err)) {
            p->values_.clear();
            detail += "; it cannot be read either (" + err + "), so play starts from defaults";
        }
        p->stopSaving(reason, detail);
        return std::move(p);
    };
    if (ec)
        return readOnly("the data folder cannot be made",
                        "cannot create the folder " + dir + ": " + ec.message());

    // One process at a time: SQLite alone would let a second one in and interleave.
    std::string lockPath = p->path_ + ".lock";
    p->lockFd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    const int lockErr = errno;
    // A lock file left by another user can still be locked through a read-only handle.
    if (p->lockFd_ < 0 && lockErr == EACCES)
        p->lockFd_ = ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (p->lockFd_ < 0)
        return readOnly("the data folder cannot be written",
                        "cannot make " + lockPath + ": " + std::strerror(lockErr));
    if (::flock(p->lockFd_, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK)
            return readOnly("another tumbledown is using the saved data",
                            p->path_ + " is in use by another tumbledown process");
        return readOnly("the saved data cannot be locked",
                        "cannot lock " + lockPath + ": " + std::strerror(errno));
    }

    std::string err;
    if (p->openFile(p->path_, err)) return p;
    if (err == kReadOnlyFile)
        return readOnly("the saved data file is read-only", p->path_ + " is read-only");
    int code = p->db_ ? sqlite3_errcode(p->db_) : SQLITE_CANTOPEN;
    bool checkFailed =
        err.rfind("integrity check failed", 0) == 0 || err.rfind(kOtherShape, 0) == 0;
    if (p->db_) sqlite3_close_v2(p->db_);
    p->db_ = nullptr;
    // A full disk, a folder that refuses the journal, an I/O error: the file may be fine.
    if (!checkFailed && !unreadableCode(code))
        return readOnly("the saved data cannot be written", "cannot open " + p->path_ + ": " + err);

    std::string aside = asideName(p->path_);
    fs::rename(p->path_, aside, ec);
    if (ec)
        return readOnly("the saved data is damaged",
                        p->path_ + " is unreadable (" + err + ") and cannot be moved aside");
    // The journal belongs to the old file; it goes with it.
    std::error_code ignore;
    if (fs::exists(p->path_ + "-wal", ignore))
        fs::rename(p->path_ + "-wal", aside + "-wal", ignore);
    fs::remove(p->path_ + "-shm", ignore);
    p->movedAside_ = aside;
    log::error("saved data: {} was unreadable ({}); moved it to {} and started from defaults",
               p->path_, err, aside);
    p->openError_ = p->path_ + " was unreadable (" + err + "); moved to " + aside;
    if (!p->openFile(p->path_, err)) {
        p->values_.clear();
        p->stopSaving("the saved data cannot be written", "cannot create " + p->path_ + ": " + err);
    }
    return p;
}

Prefs& Prefs::install(Engine& engine, std::unique_ptr<Prefs> p) {
    auto& holder = engine.own<std::unique_ptr<Prefs>>(std::move(p));
    engine.setService<Prefs>(holder.get());
    return *holder;
}

void Prefs::setRetryDelays(std::chrono::milliseconds first, std::chrono::milliseconds most) {
    firstDelay_ = delay_ = first;
    mostDelay_ = std::max(first, most);
}

bool Prefs::writePending(std::string& err, int& code) {
    // The reason first: resetting the statement and rolling back may replace it.
    auto fail = [&](sqlite3_stmt* failed = nullptr) {
        err = sqlite3_errmsg(db_);
        code = sqlite3_errcode(db_);
        if (failed) sqlite3_reset(failed);
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    };
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return fail();
    if (pendingClear_ &&
        sqlite3_exec(db_, "DELETE FROM prefs", nullptr, nullptr, nullptr) != SQLITE_OK)
        return fail();
    {
        Stmt put(db_, "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
                      "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
        Stmt del(db_, "DELETE FROM prefs WHERE key = ?1");
        if (!put || !del) return fail();
        for (const std::string& key : pending_) {
            auto it = values_.find(key);
            sqlite3_stmt* st = it == values_.end() ? del.s : put.s;
            sqlite3_reset(st);
            sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
            if (it != values_.end()) {
                const Value& v = it->second;
                if (auto* i = std::get_if<int>(&v))
                    sqlite3_bind_int64(st, 2, *i);
                else if (auto* f = std::get_if<float>(&v))
                    sqlite3_bind_double(st, 2, static_cast<double>(*f));
                else {
                    auto& text = std::get<std::string>(v);
                    sqlite3_bind_text(st, 2, text.data(), static_cast<int>(text.size()),
                                      SQLITE_TRANSIENT);
                }
            }
            if (sqlite3_step(st) != SQLITE_DONE) return fail(st);
        }
    }
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return fail();
    return true;
}

bool Prefs::flush(bool force) {
    if (!db_) return false;
    if (pending_.empty() && !pendingClear_) return true;
    const auto now = Clock::now();
    if (paused_ && !force && now < nextTry_) return false;
    std::string err;
    int code = SQLITE_OK;
    if (writePending(err, code)) {
        pending_.clear();
        pendingClear_ = false;
        if (paused_) {
            paused_ = false;
            ++resumed_;
            notSaved_.clear();
            delay_ = firstDelay_;
            log::info("saved data: saving resumed; every change kept meanwhile is in {}", path_);
        }
        return true;
    }
    if (!paused_) {
        paused_ = true;
        notSaved_ =
            (code & 0xff) == SQLITE_FULL ? "the disk is full" : "the saved data cannot be written";
        log::error("saved data: cannot write {} ({}); changes are kept and saving is tried again",
                   path_, err);
    } else {
        delay_ = std::min(delay_ * 2, mostDelay_);
    }
    nextTry_ = now + delay_;
    return false;
}

bool Prefs::retrySaving() {
    return flush(false);
}

void Prefs::write(const std::string& key, const Value& v) {
    auto it = values_.find(key);
    // The file already holds it: a value written again unchanged costs no disk write.
    if (it != values_.end() && it->second == v && !pending_.count(key) && !paused_) return;
    values_[key] = v;
    if (!db_) return;
    pending_.insert(key);
    flush(false);
}

int Prefs::getInt(const std::string& key, int def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    // Types are not converted: after setFloat("x", 2), getInt("x", 7) returns 7, although
    // hasKey("x") is true.
    auto* v = std::get_if<int>(&it->second);
    return v ? *v : def;
}
float Prefs::getFloat(const std::string& key, float def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    auto* v = std::get_if<float>(&it->second);
    return v ? *v : def;
}
std::string Prefs::getString(const std::string& key, const std::string& def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    auto* v = std::get_if<std::string>(&it->second);
    return v ? *v : def;
}
void Prefs::setInt(const std::string& key, int value) {
    write(key, value);
}
void Prefs::setFloat(const std::string& key, float value) {
    write(key, value);
}
void Prefs::setString(const std::string& key, const std::string& value) {
    write(key, value);
}
bool Prefs::hasKey(const std::string& key) const {
    return values_.count(key) != 0;
}

void Prefs::deleteKey(const std::string& key) {
    values_.erase(key);
    if (!db_) return;
    pending_.insert(key);
    flush(false);
}

void Prefs::deleteAll() {
    values_.clear();
    if (!db_) return;
    pending_.clear();
    pendingClear_ = true;
    flush(false);
}

Prefs& prefs() {
    if (Engine* e = Engine::currentOrNull())
        if (Prefs* p = e->service<Prefs>()) return *p;
    // Without an engine or an installed Prefs, callers share this one in-memory store. Its values
    // are neither saved nor carried over to a Prefs installed later.
    static std::unique_ptr<Prefs> fallback = Prefs::openInMemory();
    return *fallback;
}

} // namespace engine
