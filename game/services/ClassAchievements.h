#pragma once
// The front of the online game service: the game's table of achievements, one-off reports,
// the smashed-egg increments and the leaderboard score. Nothing is reported (or stored) while
// the player is signed out; the service's answers are only logged.
#include <string>
#include <vector>

#include "game/progress/StoreKeys.h"

// One achievement of the local table.
struct ClassAchi {
    std::string id;              // the service's identifier (a Constants setting)
    int steps = 1;               // 1: one-off; else smashed eggs that complete it
    std::string nameAchievement; // the game's name, also its store key
    int isMade = 0;
};

class ClassAchievements : public ClassAchievementsKeys {
public:
    static inline std::string HIGHSCORES;

    // The table, built once per process (identifiers read from the settings then).
    static std::vector<ClassAchi>& Achievements();
    static bool IsSignedIn();
    static void MakeAchiByName(const std::string& name);
    static void UpdateAchievementsAndLeaderboards();
    static void ReportIncrementAchievement(const std::string& id, int steps);
    static ClassAchi* GetLocalAchiByID(const std::string& id);
    static void ShowAchievements();
    static void ShowLeaderboard();

    // Forgets the table, as a new process would (tests).
    static void ResetForTests();

private:
    static inline std::vector<ClassAchi> _achievements;
    static inline bool built_ = false;
};
