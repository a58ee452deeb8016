/*
 * Overwrites the built-in service identifiers with those from the build settings. Load() pairs
 * each setting's key with the address of its static string, then goes through the pairs and copies
 * the values that are texts.
 */
#include "game/services/Constants.h"

#include <utility>

#include "engine/content/SceneManager.h"
#include "engine/core/Log.h"

void Constants::Load() {
    // A new identifier needs a line here besides its field in the struct, or its setting would be
    // ignored. The keys must match the settings letter for letter.
    std::pair<const char*, std::string*> fields[] = {
        {"leaderboard_smashed_eggs", &leaderboard_smashed_eggs},
        {"achievement_smash_10_eggs", &achievement_smash_10_eggs},
        {"achievement_smash_50_egs", &achievement_smash_50_egs},
        {"achievement_smash_100_eggs", &achievement_smash_100_eggs},
        {"achievement_smash_500_eggs", &achievement_smash_500_eggs},
        {"achievement_smash_1000_eggs", &achievement_smash_1000_eggs},
        {"achievement_smash_2000_eggs", &achievement_smash_2000_eggs},
        {"achievement_smash_5000_eggs", &achievement_smash_5000_eggs},
        {"achievement_smash_10000_eggs", &achievement_smash_10000_eggs},
        {"achievement_launch_wind", &achievement_launch_wind},
        {"achievement_launch_landslide", &achievement_launch_landslide},
        {"achievement_launch_swarm", &achievement_launch_swarm},
        {"achievement_launch_epidemic", &achievement_launch_epidemic},
        {"achievement_launch_flood", &achievement_launch_flood},
        {"achievement_use_wardrobe", &achievement_use_wardrobe},
        {"achievement_use_skip_level", &achievement_use_skip_level},
        {"achievement_beat_level_10", &achievement_beat_level_10},
        {"achievement_beat_level_30", &achievement_beat_level_30},
        {"achievement_beat_level_50", &achievement_beat_level_50},
        {"achievement_beat_level_100", &achievement_beat_level_100},
        {"rewarded_ad_unit", &rewarded_ad_unit},
    };
    const auto& settings = engine::scenes().buildList().settings;
    auto it = settings.find("services");
    // Without a "services" object every string keeps its current value.
    if (it == settings.end() || !it->is_object()) return;
    for (auto& [key, field] : fields) {
        auto v = it->find(key);
        // A missing key is normal and passes silently. The string then keeps what it held, which
        // after an earlier Load() may be a loaded value and not the built-in text.
        if (v == it->end()) continue;
        // The type is checked first because get<std::string>() throws on a value that is not a
        // string. A wrong type costs only that one setting, with a warning.
        if (v->is_string())
            *field = v->get<std::string>();
        else
            engine::log::warn("build.json: settings.services.{} is not a text", key);
    }
}
