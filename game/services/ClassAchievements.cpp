/*
 * Joins the game's achievement names to the service's identifiers and sends progress, scores and
 * increments. The table is built lazily by Achievements(), which also fills HIGHSCORES, so that
 * call must come before any use of the leaderboard identifier. One-off achievements go through
 * MakeAchiByName; smashed eggs collect in Egg::CountBrokenForAchi until
 * UpdateAchievementsAndLeaderboards sends them.
 */
#include "game/services/ClassAchievements.h"

#include "engine/core/Log.h"
#include "engine/services/GameService.h"
#include "engine/services/LocalGameService.h"
#include "engine/store/Prefs.h"
#include "game/eggs/Egg.h"
#include "game/services/Constants.h"

namespace {

engine::GameService* service() {
    return engine::gameService();
}

void logAnswer(const char* what, const std::string& id, bool ok) {
    if (ok)
        engine::log::info("Reported {} suxes!! ({})", what, id);
    else
        engine::log::info("Failed to report {} ({})", what, id);
}

} // namespace

std::vector<ClassAchi>& ClassAchievements::Achievements() {
    if (built_) return _achievements;
    built_ = true;
    Constants::Load();
    HIGHSCORES = Constants::leaderboard_smashed_eggs;
    // The order must match All, because the loop below pairs the two by index: entry 9 joins
    // achievement_launch_landslide to USE_LANDSLIDE. A new achievement needs an entry at the same
    // place in both lists.
    const std::pair<const std::string*, int> ids[] = {
        {&Constants::achievement_smash_10_eggs, 10},
        {&Constants::achievement_smash_50_egs, 50},
        {&Constants::achievement_smash_100_eggs, 100},
        {&Constants::achievement_smash_500_eggs, 500},
        {&Constants::achievement_smash_1000_eggs, 1000},
        {&Constants::achievement_smash_2000_eggs, 2000},
        {&Constants::achievement_smash_5000_eggs, 5000},
        {&Constants::achievement_smash_10000_eggs, 10000},
        {&Constants::achievement_launch_wind, 1},
        {&Constants::achievement_launch_landslide, 1},
        {&Constants::achievement_launch_swarm, 1},
        {&Constants::achievement_launch_epidemic, 1},
        {&Constants::achievement_launch_flood, 1},
        {&Constants::achievement_use_wardrobe, 1},
        {&Constants::achievement_use_skip_level, 1},
        {&Constants::achievement_beat_level_10, 1},
        {&Constants::achievement_beat_level_30, 1},
        {&Constants::achievement_beat_level_50, 1},
        {&Constants::achievement_beat_level_100, 1},
    };
    _achievements.clear();
    for (size_t i = 0; i < All.size(); ++i)
        _achievements.push_back(
            {*ids[i].first, ids[i].second, All[i], engine::prefs().getInt(All[i], 0)});
    return _achievements;
}

bool ClassAchievements::IsSignedIn() {
    auto* s = service();
    return s && s->isSignedIn();
}

void ClassAchievements::MakeAchiByName(const std::string& name) {
    if (!IsSignedIn()) return;
    for (auto& a : Achievements()) {
        if (a.nameAchievement != name) continue;
        // Stored before the service answers, so a failed report still leaves the achievement
        // marked as made. A repeated call reports it again.
        engine::prefs().setInt(a.nameAchievement, 1);
        a.isMade = 1;
        // The callback keeps its own copy of the identifier, so a late answer does not depend on
        // the table still existing.
        const std::string id = a.id;
        service()->reportProgress(id, 100.0, [id](bool ok) { logAnswer("achievement", id, ok); });
        return;
    }
}

void ClassAchievements::UpdateAchievementsAndLeaderboards() {
    // Returning here leaves CountBrokenForAchi untouched, so eggs smashed while signed out wait
    // for a later signed-in call.
    if (!IsSignedIn()) return;
    // Fetched before the score is sent because building the table sets HIGHSCORES.
    auto& table = Achievements();
    service()->reportScore(HIGHSCORES, Egg::GetCountBroken(),
                           [](bool ok) { logAnswer("score", HIGHSCORES, ok); });
    if (Egg::CountBrokenForAchi == 0) return;
    // Increments are deltas, while the score above is the full total. After 7 new eggs, each smash
    // achievement gets 7 more steps; the one-off entries have steps 1 and are passed over.
    for (auto& a : table)
        if (a.steps > 1) ReportIncrementAchievement(a.id, Egg::CountBrokenForAchi);
    // Cleared whether or not the service took them.
    Egg::CountBrokenForAchi = 0;
}

void ClassAchievements::ReportIncrementAchievement(const std::string& id, int steps) {
    if (!IsSignedIn()) return;
    service()->incrementAchievement(id, steps, [id](bool ok) { logAnswer("increment", id, ok); });
}

// The pointer refers into the table itself, so it is valid only until ResetForTests clears it. An
// unknown identifier gives nullptr.
ClassAchi* ClassAchievements::GetLocalAchiByID(const std::string& id) {
    for (auto& a : Achievements())
        if (a.id == id) return &a;
    return nullptr;
}

void ClassAchievements::ShowAchievements() {
    if (auto* s = service(); s && s->isSignedIn()) s->showAchievements();
}

void ClassAchievements::ShowLeaderboard() {
    auto* s = service();
    if (!s || !s->isSignedIn()) return;
    // Called only for its side effect of filling HIGHSCORES.
    Achievements();
    s->setDefaultLeaderboard(HIGHSCORES);
    s->showLeaderboard();
}

void ClassAchievements::ResetForTests() {
    _achievements.clear();
    built_ = false;
}
