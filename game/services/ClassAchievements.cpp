#include "game/services/ClassAchievements.h"

void ClassAchievements::MakeAchiByName(const std::string& name) {
    Calls.push_back("make " + name);
    if (!IsSignedIn()) return;
}

void ClassAchievements::UpdateAchievementsAndLeaderboards() {
    Calls.push_back("update");
    if (!IsSignedIn()) return;
}
