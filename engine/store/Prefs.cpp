#include "engine/store/Prefs.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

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
    ~Stmt() { sqlite3_finalize(s); }
    explicit operator bool() const { return s != nullptr; }
};

bool exec(sqlite3* db, const char* sql, std::string& err) {
    char* msg = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &msg) == SQLITE_OK) return true;
    err = msg ? msg : sqlite3_errmsg(db);
    sqlite3_free(msg);
    return false;
}

bool unreadableCode(int code) {
    code &= 0xff;
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT || code == SQLITE_ERROR ||
           code == SQLITE_FORMAT || code == SQLITE_MISMATCH;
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
    for (int i = 2; fs::exists(name, ec); ++i)
        name = base + "-" + std::to_string(i);
    return name;
}

} // namespace

Prefs::~Prefs() {
    closeDb();
}

void Prefs::closeDb() {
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
    sqlite3_busy_timeout(db_, 2000);
    sqlite3_extended_result_codes(db_, 0);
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
        case SQLITE_INTEGER:
            values_[key] = static_cast<int>(sqlite3_column_int64(q.s, 1));
            break;
        case SQLITE_FLOAT:
            values_[key] = static_cast<float>(sqlite3_column_double(q.s, 1));
            break;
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
    auto fail = [&](const std::string& why) {
        p->closeDb();
        p->values_.clear();
        p->openError_ = why;
        log::error("saved data: {}; this run keeps its changes in memory only", why);
        return std::move(p);
    };
    if (ec) return fail("cannot create the folder " + dir + ": " + ec.message());

    // One process at a time: SQLite alone would let a second one in and interleave.
    std::string lockPath = p->path_ + ".lock";
    p->lockFd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (p->lockFd_ < 0) return fail("cannot open " + lockPath + ": " + std::strerror(errno));
    if (::flock(p->lockFd_, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK)
            return fail(p->path_ + " is in use by another tumbledown process");
        return fail("cannot lock " + lockPath + ": " + std::strerror(errno));
    }

    std::string err;
    if (p->openFile(p->path_, err)) return p;
    int code = p->db_ ? sqlite3_errcode(p->db_) : SQLITE_CANTOPEN;
    bool checkFailed = err.rfind("integrity check failed", 0) == 0;
    if (p->db_) sqlite3_close_v2(p->db_);
    p->db_ = nullptr;
    if (!checkFailed && !unreadableCode(code)) return fail("cannot open " + p->path_ + ": " + err);

    std::string aside = asideName(p->path_);
    fs::rename(p->path_, aside, ec);
    if (ec) return fail(p->path_ + " is unreadable (" + err + ") and cannot be moved aside");
    // The journal belongs to the old file; it goes with it.
    std::error_code ignore;
    if (fs::exists(p->path_ + "-wal", ignore))
        fs::rename(p->path_ + "-wal", aside + "-wal", ignore);
    fs::remove(p->path_ + "-shm", ignore);
    p->movedAside_ = aside;
    log::error("saved data: {} was unreadable ({}); moved it to {} and started from defaults",
               p->path_, err, aside);
    p->openError_ = p->path_ + " was unreadable (" + err + "); moved to " + aside;
    if (!p->openFile(p->path_, err)) return fail("cannot create " + p->path_ + ": " + err);
    return p;
}

Prefs& Prefs::install(Engine& engine, std::unique_ptr<Prefs> p) {
    auto& holder = engine.own<std::unique_ptr<Prefs>>(std::move(p));
    engine.setService<Prefs>(holder.get());
    return *holder;
}

void Prefs::write(const std::string& key, const Value& v) {
    values_[key] = v;
    if (!db_) return;
    Stmt st(db_, "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
                 "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    if (!st) {
        log::error("saved data: cannot write \"{}\": {}", key, sqlite3_errmsg(db_));
        return;
    }
    sqlite3_bind_text(st.s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (auto* i = std::get_if<int>(&v))
        sqlite3_bind_int64(st.s, 2, *i);
    else if (auto* f = std::get_if<float>(&v))
        sqlite3_bind_double(st.s, 2, static_cast<double>(*f));
    else {
        auto& s = std::get<std::string>(v);
        sqlite3_bind_text(st.s, 2, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
    if (sqlite3_step(st.s) != SQLITE_DONE)
        log::error("saved data: cannot write \"{}\": {}", key, sqlite3_errmsg(db_));
}

int Prefs::getInt(const std::string& key, int def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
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
    Stmt st(db_, "DELETE FROM prefs WHERE key = ?1");
    if (!st) return;
    sqlite3_bind_text(st.s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(st.s) != SQLITE_DONE)
        log::error("saved data: cannot delete \"{}\": {}", key, sqlite3_errmsg(db_));
}

void Prefs::deleteAll() {
    values_.clear();
    if (!db_) return;
    std::string err;
    if (!exec(db_, "DELETE FROM prefs", err)) log::error("saved data: cannot clear: {}", err);
}

Prefs& prefs() {
    if (Engine* e = Engine::currentOrNull())
        if (Prefs* p = e->service<Prefs>()) return *p;
    static std::unique_ptr<Prefs> fallback = Prefs::openInMemory();
    return *fallback;
}

} // namespace engine
