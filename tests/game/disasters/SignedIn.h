#pragma once
// Signs a level test in to the local game service, so the achievements a disaster makes are
// stored under their names (signed out, nothing is made).
#include "engine/services/GameService.h"
#include "engine/store/Prefs.h"
#include "game/services/ClassAchievements.h"
#include "game/services/ServicesSetup.h"
#include "tests/scenarios/LevelRig.h"

inline bool signInToLocalService(scenario::LevelRig& rig) {
    ClassAchievements::ResetForTests();
    engine::LocalGameService::Options go;
    go.profile = "tester";
    go.signInDelay = 0.01f;
    ServicesSetup::InstallLocal(rig.eng, go, {});
    bool signedIn = false;
    engine::gameService()->signIn([&](bool ok) { signedIn = ok; });
    return rig.until([&] { return signedIn; }, 60);
}

// Whether the achievement of that name has been made in this run's store.
inline bool achievementMade(const char* name) {
    return engine::prefs().getInt(name) == 1;
}
