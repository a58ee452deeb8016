#pragma once
// The game service's identifiers: the leaderboard and one per achievement. Their values are
// settings ("services" in content/build.json); the texts below are used when a setting is
// missing.
#include <string>

struct Constants {
    static inline std::string leaderboard_smashed_eggs = "leaderboard_smashed_eggs";
    static inline std::string achievement_smash_10_eggs = "achievement_smash_10_eggs";
    static inline std::string achievement_smash_50_egs = "achievement_smash_50_egs";
    static inline std::string achievement_smash_100_eggs = "achievement_smash_100_eggs";
    static inline std::string achievement_smash_500_eggs = "achievement_smash_500_eggs";
    static inline std::string achievement_smash_1000_eggs = "achievement_smash_1000_eggs";
    static inline std::string achievement_smash_2000_eggs = "achievement_smash_2000_eggs";
    static inline std::string achievement_smash_5000_eggs = "achievement_smash_5000_eggs";
    static inline std::string achievement_smash_10000_eggs = "achievement_smash_10000_eggs";
    static inline std::string achievement_launch_wind = "achievement_launch_wind";
    static inline std::string achievement_launch_landslide = "achievement_launch_landslide";
    static inline std::string achievement_launch_swarm = "achievement_launch_swarm";
    static inline std::string achievement_launch_epidemic = "achievement_launch_epidemic";
    static inline std::string achievement_launch_flood = "achievement_launch_flood";
    static inline std::string achievement_use_wardrobe = "achievement_use_wardrobe";
    static inline std::string achievement_use_skip_level = "achievement_use_skip_level";
    static inline std::string achievement_beat_level_10 = "achievement_beat_level_10";
    static inline std::string achievement_beat_level_30 = "achievement_beat_level_30";
    static inline std::string achievement_beat_level_50 = "achievement_beat_level_50";
    static inline std::string achievement_beat_level_100 = "achievement_beat_level_100";
    // The advertising service's rewarded ad unit.
    static inline std::string rewarded_ad_unit = "rewarded_video";

    // Reads the settings of the current build list over the texts above.
    static void Load();
};
