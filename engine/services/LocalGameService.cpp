/*
 * Plays the part of an online game service with SQLite tables on this machine. Sign-in is a
 * countdown: signIn() queues the callback, and tick(), hooked to the engine's input phase, ends
 * the wait and answers the whole queue. Reports pass through ready() first, then go out as one
 * upsert each, and their callbacks run before the report returns. A null db_ is the shared sign
 * that the tables are out of use: sign-in and reports then fail, and the lists come back without
 * stored data.
 */
#include "engine/services/LocalGameService.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <sqlite3.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// A statement that finalises itself; values are always bound, never pasted into the text.
struct Stmt {
    // Stays null when there is no database or the SQL does not compile; finalising null does
    // nothing, so the destructor needs no check.
    sqlite3_stmt* s = nullptr;
    Stmt(sqlite3* db, const char* sql) {
        if (db) sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    }
    ~Stmt() { sqlite3_finalize(s); }
    explicit operator bool() const { return s != nullptr; }
    Stmt& text(int i, const std::string& v) {
        // SQLITE_TRANSIENT makes SQLite copy the bytes, so v may be gone by the time the statement
        // runs.
        sqlite3_bind_text(s, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Stmt& num(int i, long long v) {
        sqlite3_bind_int64(s, i, v);
        return *this;
    }
    bool run() { return s && sqlite3_step(s) == SQLITE_DONE; }
    std::string col(int i) const {
        // The text is fetched before its byte count, because fetching may convert the value and
        // the count must match the converted form. NULL becomes an empty string.
        auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
        return t ? std::string(t, static_cast<size_t>(sqlite3_column_bytes(s, i))) : "";
    }
};

std::string loginName() {
    for (const char* var : {"USER", "LOGNAME"})
        if (const char* v = std::getenv(var); v && *v) return v;
    return "player";
}

} // namespace

// opt_ is declared before file_ and profile_, so it is built first and both can read it after
// options has been moved from.
LocalGameService::LocalGameService(Engine& engine, Options options)
    : engine_(engine), opt_(std::move(options)), file_(opt_.file),
      profile_(opt_.profile.empty() ? loginName() : opt_.profile) {
    const std::string path = file_.empty() ? ":memory:" : file_;
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        log::error("game service: cannot open {}: {}; reports are dropped", path,
                   db_ ? sqlite3_errmsg(db_) : "no memory");
        // A failed open can still hand back a connection that has to be closed; closing null is
        // harmless.
        sqlite3_close_v2(db_);
        db_ = nullptr;
    } else {
        sqlite3_busy_timeout(db_, 2000);
        bool ok = exec("PRAGMA synchronous=FULL") &&
                  exec("CREATE TABLE IF NOT EXISTS service_profiles(name TEXT PRIMARY KEY)") &&
                  exec("CREATE TABLE IF NOT EXISTS service_achievements(profile TEXT NOT NULL, "
                       "id TEXT NOT NULL, steps INTEGER NOT NULL, unlocked INTEGER NOT NULL, "
                       "PRIMARY KEY(profile, id))") &&
                  exec("CREATE TABLE IF NOT EXISTS service_scores(profile TEXT NOT NULL, "
                       "board TEXT NOT NULL, score INTEGER NOT NULL, PRIMARY KEY(profile, board))");
        if (!ok) {
            sqlite3_close_v2(db_);
            db_ = nullptr;
        }
    }
    hook_ = engine_.addHook(Phase::Input, [this] { tick(); });
}

LocalGameService::~LocalGameService() {
    // The hook captures this, so it must be gone before the object is.
    engine_.removeHook(hook_);
    if (db_) sqlite3_close_v2(db_);
}

LocalGameService* LocalGameService::current() {
    return dynamic_cast<LocalGameService*>(gameService());
}

bool LocalGameService::exec(const char* sql) {
    char* msg = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &msg) == SQLITE_OK) return true;
    log::error("game service: {}: {}", sql, msg ? msg : sqlite3_errmsg(db_));
    sqlite3_free(msg);
    return false;
}

void LocalGameService::defineAchievement(const std::string& id, int totalSteps) {
    for (auto& d : defined_)
        if (d.first == id) {
            // Defining an id again changes its total and keeps its place in the list; a total
            // below 1 becomes 1.
            d.second = std::max(1, totalSteps);
            return;
        }
    defined_.emplace_back(id, std::max(1, totalSteps));
}

void LocalGameService::signIn(Done done) {
    if (signedIn_) {
        if (done) done(true);
        return;
    }
    if (done) signInWaiting_.push_back(std::move(done));
    // A call during the countdown joins it without restarting it, and its callback is answered
    // with the others.
    if (signInLeft_ < 0) signInLeft_ = opt_.signInDelay;
}

void LocalGameService::tick() {
    if (signInLeft_ < 0) return;
    signInLeft_ -= engine_.time().unscaledDeltaTime;
    if (signInLeft_ > 0) return;
    signInLeft_ = -1;
    bool ok = !opt_.fail && db_ != nullptr;
    if (ok) {
        Stmt st(db_, "INSERT OR IGNORE INTO service_profiles(name) VALUES(?1)");
        ok = st && st.text(1, profile_).run();
    }
    signedIn_ = ok;
    log::info("game service: {} {}", profile_, ok ? "signed in" : "could not sign in");
    // The queue is emptied before the callbacks run, so one that calls signIn() or signOut()
    // cannot disturb this loop.
    auto waiting = std::move(signInWaiting_);
    signInWaiting_.clear();
    for (auto& d : waiting)
        d(ok);
}

void LocalGameService::signOut() {
    signedIn_ = false;
    signInLeft_ = -1;
    signInWaiting_.clear();
}

bool LocalGameService::ready(const Done& done) {
    if (signedIn_ && !opt_.fail && db_) return true;
    if (done) done(false);
    return false;
}

void LocalGameService::reportProgress(const std::string& achievement, double percent, Done done) {
    if (!ready(done)) return;
    int total = 1;
    for (auto& d : defined_)
        if (d.first == achievement) total = d.second;
    const double clamped = std::clamp(percent, 0.0, 100.0);
    // Rounds up to whole steps: 25 percent of 10 steps is 2.5, stored as 3. Unlocking goes by the
    // percentage and needs the full 100.
    const int steps = static_cast<int>(std::ceil(clamped / 100.0 * total));
    // MAX keeps a later, lower report from taking back steps or an unlock.
    Stmt st(db_, "INSERT INTO service_achievements(profile, id, steps, unlocked) "
                 "VALUES(?1, ?2, ?3, ?4) ON CONFLICT(profile, id) DO UPDATE SET "
                 "steps = MAX(steps, excluded.steps), unlocked = MAX(unlocked, excluded.unlocked)");
    bool ok = st && st.text(1, profile_)
                        .text(2, achievement)
                        .num(3, steps)
                        .num(4, clamped >= 100.0 ? 1 : 0)
                        .run();
    if (done) done(ok);
}

void LocalGameService::incrementAchievement(const std::string& achievement, int steps, Done done) {
    if (!ready(done)) return;
    int total = 1;
    for (auto& d : defined_)
        if (d.first == achievement) total = d.second;
    const int add = std::max(0, steps);
    // Both SET expressions read the row's old steps. With 8 of 10 stored, adding 5 gives MIN(13,
    // 10) = 10, and 13 >= 10 unlocks. "OR unlocked" keeps an earlier unlock even if the total is
    // raised later.
    Stmt st(db_, "INSERT INTO service_achievements(profile, id, steps, unlocked) "
                 "VALUES(?1, ?2, MIN(?3, ?4), ?3 >= ?4) ON CONFLICT(profile, id) DO UPDATE SET "
                 "steps = MIN(steps + ?3, ?4), unlocked = (steps + ?3 >= ?4) OR unlocked");
    bool ok = st && st.text(1, profile_).text(2, achievement).num(3, add).num(4, total).run();
    if (done) done(ok);
}

void LocalGameService::reportScore(const std::string& leaderboard, long long score, Done done) {
    if (!ready(done)) return;
    Stmt st(db_, "INSERT INTO service_scores(profile, board, score) VALUES(?1, ?2, ?3) "
                 "ON CONFLICT(profile, board) DO UPDATE SET score = MAX(score, excluded.score)");
    bool ok = st && st.text(1, profile_).text(2, leaderboard).num(3, score).run();
    if (done) done(ok);
}

std::vector<LocalGameService::Achievement> LocalGameService::achievements() const {
    std::vector<Achievement> out;
    for (auto& [id, total] : defined_) {
        // An achievement with no row yet is listed with 0 steps and locked.
        Achievement a{id, 0, total, false};
        Stmt q(db_, "SELECT steps, unlocked FROM service_achievements WHERE profile = ?1 AND "
                    "id = ?2");
        if (q) {
            q.text(1, profile_).text(2, id);
            if (sqlite3_step(q.s) == SQLITE_ROW) {
                a.steps = sqlite3_column_int(q.s, 0);
                a.unlocked = sqlite3_column_int(q.s, 1) != 0;
            }
        }
        out.push_back(a);
    }
    return out;
}

std::vector<LocalGameService::Score>
LocalGameService::leaderboard(const std::string& leaderboard) const {
    std::vector<Score> out;
    // Equal scores are ordered by profile name, which keeps the list stable between calls.
    Stmt q(db_, "SELECT profile, score FROM service_scores WHERE board = ?1 "
                "ORDER BY score DESC, profile LIMIT 100");
    if (!q) return out;
    q.text(1, leaderboard);
    while (sqlite3_step(q.s) == SQLITE_ROW)
        out.push_back({q.col(0), sqlite3_column_int64(q.s, 1)});
    return out;
}

void LocalGameService::showAchievements() {
    if (signedIn_ && presenter_) presenter_(View::Achievements);
}

void LocalGameService::showLeaderboard() {
    if (signedIn_ && presenter_) presenter_(View::Leaderboard);
}

} // namespace engine
