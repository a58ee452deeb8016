#pragma once
// The front of the online game service. No service is connected in this build, so the player
// is never signed in and, as with any report made while signed out, nothing is reported or
// stored. The calls are kept so the panels that report are complete.
// TODO(services): the service itself, its table of achievements and the sign-in.
#include <string>
#include <vector>

#include "game/progress/StoreKeys.h"

class ClassAchievements : public ClassAchievementsKeys {
public:
    static bool IsSignedIn() { return false; }
    // Report a one-off achievement (dropped while signed out).
    static void MakeAchiByName(const std::string& name);
    // Report the leaderboard score and the smashed-egg achievements (dropped while signed out).
    static void UpdateAchievementsAndLeaderboards();
    static void ShowLeaderboard() {}

    // Every call that reached the front, in order, for tests: "make NAME" or "update".
    static inline std::vector<std::string> Calls;
};
