#pragma once
// The game service of this machine: a profile per user, achievements and leaderboard scores
// in tables of the game's SQLite file (every write committed). Sign-in succeeds after a short
// real-time delay; `fail` makes sign-in and every report fail, to try the failure paths. The
// views are the game's to draw: `setViewPresenter` names who draws them.
#include <functional>
#include <string>
#include <vector>

#include "engine/services/GameService.h"

struct sqlite3;

namespace engine {

class LocalGameService : public GameService {
public:
    static constexpr float kSignInDelay = 0.8f; // seconds, real time

    struct Options {
        std::string file;    // SQLite file; "" keeps the tables in memory
        std::string profile; // "" takes the user's login name
        bool fail = false;   // every sign-in and report fails
        float signInDelay = kSignInDelay;
    };
    struct Achievement {
        std::string id;
        int steps = 0; // done so far
        int total = 1; // steps that unlock it
        bool unlocked = false;
    };
    struct Score {
        std::string profile;
        long long score = 0;
    };
    enum class View { Achievements, Leaderboard };

    LocalGameService(Engine& engine, Options options);
    ~LocalGameService() override;

    // An achievement the game offers: incremental ones unlock at `totalSteps`.
    void defineAchievement(const std::string& id, int totalSteps);

    void signIn(Done done) override;
    void signOut() override;
    bool isSignedIn() const override { return signedIn_; }
    void reportProgress(const std::string& achievement, double percent, Done done) override;
    void incrementAchievement(const std::string& achievement, int steps, Done done) override;
    void reportScore(const std::string& leaderboard, long long score, Done done) override;
    void setDefaultLeaderboard(const std::string& leaderboard) override { board_ = leaderboard; }
    void showAchievements() override;
    void showLeaderboard() override;

    void setViewPresenter(std::function<void(View)> presenter) {
        presenter_ = std::move(presenter);
    }
    const std::string& profile() const { return profile_; }
    const std::string& defaultLeaderboard() const { return board_; }
    // The signed-in profile's achievements, in the order defined.
    std::vector<Achievement> achievements() const;
    // Every profile's best on `leaderboard`, best first.
    std::vector<Score> leaderboard(const std::string& leaderboard) const;
    bool persistent() const { return !file_.empty() && db_ != nullptr; }

    // The service's instance in the current engine, or null.
    static LocalGameService* current();

private:
    bool exec(const char* sql);
    bool ready(const Done& done); // false (answered) when failing or signed out
    void tick();

    Engine& engine_;
    Options opt_;
    std::string file_;
    std::string profile_;
    std::string board_;
    sqlite3* db_ = nullptr;
    int hook_ = 0;
    bool signedIn_ = false;
    float signInLeft_ = -1; // < 0: no sign-in under way
    std::vector<Done> signInWaiting_;
    std::vector<std::pair<std::string, int>> defined_;
    std::function<void(View)> presenter_;
};

} // namespace engine
