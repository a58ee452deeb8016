#pragma once
// Every key the game keeps in the persistent store. Saved data depends on these exact texts:
// never change one. Each holder is the key part of the class that owns the key; that class
// derives from it, so `Egg::COUNT_BROKEN_EGGS` names the same text as
// `EggKeys::COUNT_BROKEN_EGGS`.
//
// An absent integer reads as 0 unless a default is given here; nothing deletes a key, a reset
// writes 0 (or the default text).
#include <array>
#include <string>

namespace store_keys {
// A per-level key: the prefix followed by the level number, no zeros, no separator.
inline std::string perLevel(const char* prefix, int level) {
    return std::string(prefix) + std::to_string(level);
}
} // namespace store_keys

// Level progress (the selector's level icons).
struct ClassIconLevelKeys {
    // Per-level ints: prefix + level number.
    static constexpr const char* OpenLevel = "OpenLevel";         // 1: can be played
    static constexpr const char* PassedLevel = "PassedLevel";     // 1: played or skipped
    static constexpr const char* NoSkipLevel = "NoSkipLevel";     // 1: passed by play once
    static constexpr const char* MaxScoreLevel = "MaxScoreLevel"; // best score
    static constexpr const char* ScoreLevel = "ScoreLevel";       // equals the best score
    // Plain ints.
    static constexpr const char* NumCurrentLevel = "NumCurrentLevel";
    static constexpr const char* NumLevelReadyForOpen = "NumLevelReadyForOpen"; // 0: none
    static constexpr const char* IsStoryWas = "IsStoryWas";

    static std::string openLevelKey(int n) { return store_keys::perLevel(OpenLevel, n); }
    static std::string passedLevelKey(int n) { return store_keys::perLevel(PassedLevel, n); }
    static std::string noSkipLevelKey(int n) { return store_keys::perLevel(NoSkipLevel, n); }
    static std::string maxScoreLevelKey(int n) { return store_keys::perLevel(MaxScoreLevel, n); }
    static std::string scoreLevelKey(int n) { return store_keys::perLevel(ScoreLevel, n); }
};

// ClassLevelController::IS_WAS_FIRST_RESET ("IS_WAS_FIRST_RESET", int, 1: the restart hint was
// shown) lives with the level controller.

struct EggKeys {
    static constexpr const char* COUNT_BROKEN_EGGS = "COUNT_BROKEN_EGGS1"; // eggs smashed, ever
};

// Achievements made (int 1); the key is the achievement's name.
struct ClassAchievementsKeys {
    static constexpr const char* SMASH_10 = "SMASH_10";
    static constexpr const char* SMASH_50 = "SMASH_50";
    static constexpr const char* SMASH_100 = "SMASH_100";
    static constexpr const char* SMASH_500 = "SMASH_500";
    static constexpr const char* SMASH_1000 = "SMASH_1000";
    static constexpr const char* SMASH_2000 = "SMASH_2000";
    static constexpr const char* SMASH_5000 = "SMASH_5000";
    static constexpr const char* SMASH_10000 = "SMASH_10000";
    static constexpr const char* USE_WIND = "USE_WIND";
    static constexpr const char* USE_LANDSLIDE = "USE_LANDSLIDE";
    static constexpr const char* USE_SWARM = "USE_SWARM";
    static constexpr const char* USE_EPIDEMIC = "USE_EPIDEMIC";
    static constexpr const char* USE_FLOOD = "USE_FLOOD";
    static constexpr const char* USE_WARDROBE = "USE_WARDROBE";
    static constexpr const char* SKIP_LEVEL = "SKIP_LEVEL";
    static constexpr const char* BIT_10_LEVELS = "BIT_10_LEVELS";
    static constexpr const char* BIT_30_LEVELS = "BIT_30_LEVELS";
    static constexpr const char* BIT_50_LEVELS = "BIT_50_LEVELS";
    static constexpr const char* BIT_100_LEVELS = "BIT_100_LEVELS";
    static constexpr std::array<const char*, 19> All = {
        SMASH_10,      SMASH_50,      SMASH_100,     SMASH_500,     SMASH_1000,
        SMASH_2000,    SMASH_5000,    SMASH_10000,   USE_WIND,      USE_LANDSLIDE,
        USE_SWARM,     USE_EPIDEMIC,  USE_FLOOD,     USE_WARDROBE,  SKIP_LEVEL,
        BIT_10_LEVELS, BIT_30_LEVELS, BIT_50_LEVELS, BIT_100_LEVELS};
};

struct ClassButtonOrvilPlayKeys {
    static constexpr const char* OrvilPlayWasAutorize = "OrvilPlayWasAutorize2"; // signed in before
};

// The wardrobe: the chosen costume (text) and, per costume, whether it is bought (int).
struct ClassIconSliderWardrobeKeys {
    static constexpr const char* NAME_WARDROBE = "NAME_WARDROBE";
    static constexpr const char* IS_BUY = "IS_BUY1"; // suffix after the costume's name
    static constexpr const char* DEFAULT = "DEFAULT";
    static constexpr const char* CHRISMAS = "CHRISMAS";
    static constexpr const char* WINTER = "WINTER";
    static constexpr const char* VIKINGS = "VIKINGS";
    static constexpr const char* KING = "KING";
    static constexpr const char* NINJAS = "NINJAS";
    static constexpr const char* PIRATES = "PIRATES";
    static constexpr const char* FASHION = "FASHION";
    static constexpr const char* NAME_WARDROBE_DEFAULT = DEFAULT;
    static constexpr std::array<const char*, 8> Costumes = {DEFAULT, FASHION, KING,     NINJAS,
                                                            PIRATES, VIKINGS, CHRISMAS, WINTER};
    static std::string isBuyKey(const std::string& costume) { return costume + IS_BUY; }
};

struct ClassShopScrollKeys {
    static constexpr const char* PREFS_NAME_OPEN = "PREFS_NAME_OPEN"; // text: the page to open
    static constexpr const char* COINTS = "COINTS";     // page name; int: its centred icon
    static constexpr const char* WARDROBE = "WARDROBE"; // page name; int: its centred icon
    static constexpr const char* WARDROBE_SELECTED_WAS = "WARDROBE_SELECTED_WAS";
    static constexpr const char* PREFS_NAME_OPEN_DEFAULT = COINTS;
    static constexpr int COINTS_DEFAULT = 3;
    static constexpr int WARDROBE_DEFAULT = 2;
};

// The two sound switches (int, 1 = off). The texts are crossed with respect to the names:
// the music switch lives under "SOUND_IDSAVE" and the effects switch under "MUSIC_IDSAVE".
// Players' saved settings depend on it.
struct ClassButMusicKeys {
    static constexpr const char* MUSIC_IDSAVE = "SOUND_IDSAVE";
};
struct ClassButSoundKeys {
    static constexpr const char* SOUND_IDSAVE = "MUSIC_IDSAVE";
};

struct ClassSliderSettingsKeys {
    static constexpr const char* SHOW_DEBUG = "SHOW_DEBUG"; // 1: diagnostic texts on
};
