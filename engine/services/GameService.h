#pragma once
// An online game service: player sign-in, achievements (one-off and incremental), leaderboards
// and the service's own views of them. The game talks only to this interface; the local
// implementation keeps everything on this machine, and a real provider can take its place.
// Answers arrive as callbacks on the game's thread, possibly frames later.
#include <functional>
#include <memory>
#include <string>

namespace engine {

class Engine;

class GameService {
public:
    using Done = std::function<void(bool ok)>;
    virtual ~GameService() = default;

    // Makes this the service the game reports to (a provider may need it before sign-in).
    virtual void activate() {}
    virtual void signIn(Done done) = 0;
    virtual void signOut() = 0;
    virtual bool isSignedIn() const = 0;

    // Progress in percent (100 unlocks).
    virtual void reportProgress(const std::string& achievement, double percent, Done done) = 0;
    virtual void incrementAchievement(const std::string& achievement, int steps, Done done) = 0;
    virtual void reportScore(const std::string& leaderboard, long long score, Done done) = 0;
    virtual void setDefaultLeaderboard(const std::string& leaderboard) = 0;

    virtual void showAchievements() = 0;
    virtual void showLeaderboard() = 0;

    // Makes `s` the engine's game service, kept alive as long as the engine.
    static GameService& install(Engine& engine, std::unique_ptr<GameService> s);
};

// The current engine's game service, or null when none was installed (then nothing is
// signed in and every report is dropped).
GameService* gameService();

} // namespace engine
