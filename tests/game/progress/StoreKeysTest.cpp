/*
 * Pins the texts under which progress, purchases and settings are stored. Constants from several
 * classes are compared with strings written out by hand, and then the functions that build a key
 * for each level are checked for form and for collisions. No store is opened, as only the texts
 * matter. A constant may be renamed freely, but changing its text would leave values saved under
 * the old key unread.
 */
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/core/ClassLevelController.h"
#include "game/progress/ClassCoins.h"
#include "game/progress/ClassIconLevel.h"
#include "game/progress/StoreKeys.h"

// Saved games depend on these exact texts.
TEST(StoreKeysTest, KeyTexts) {
    // Both sides are held as std::string, so they are compared by content whatever type the
    // constant itself has.
    struct Case {
        std::string constant, text;
    };
    using W = ClassIconSliderWardrobeKeys;
    using S = ClassShopScrollKeys;
    // The expected texts are literals on purpose, since deriving them from the constants would let
    // both change together. Several differ from their constant's name, such as COUNT_BROKEN_EGGS
    // with its trailing 1. isBuyKey appends a suffix to the costume's name, so KING becomes
    // "KINGIS_BUY1".
    const std::vector<Case> cases = {
        {ClassIconLevel::OpenLevel, "OpenLevel"},
        {ClassIconLevel::PassedLevel, "PassedLevel"},
        {ClassIconLevel::NoSkipLevel, "NoSkipLevel"},
        {ClassIconLevel::MaxScoreLevel, "MaxScoreLevel"},
        {ClassIconLevel::ScoreLevel, "ScoreLevel"},
        {ClassIconLevel::NumCurrentLevel, "NumCurrentLevel"},
        {ClassIconLevel::NumLevelReadyForOpen, "NumLevelReadyForOpen"},
        {ClassIconLevel::IsStoryWas, "IsStoryWas"},
        {std::string(ClassLevelController::IS_WAS_FIRST_RESET), "IS_WAS_FIRST_RESET"},
        {ClassCoins::SAVE_COINS, "SAVE_COINS"},
        {std::string(ClassCoins::CHANGE_COUNT_COINS), "CHANGE_COUNT_COINS"},
        {EggKeys::COUNT_BROKEN_EGGS, "COUNT_BROKEN_EGGS1"},
        {ClassButtonOrvilPlayKeys::OrvilPlayWasAutorize, "OrvilPlayWasAutorize2"},
        {W::NAME_WARDROBE, "NAME_WARDROBE"},
        {W::NAME_WARDROBE_DEFAULT, "DEFAULT"},
        {W::isBuyKey(W::KING), "KINGIS_BUY1"},
        {W::isBuyKey(W::CHRISMAS), "CHRISMASIS_BUY1"},
        {S::PREFS_NAME_OPEN, "PREFS_NAME_OPEN"},
        {S::PREFS_NAME_OPEN_DEFAULT, "COINTS"},
        {S::COINTS, "COINTS"},
        {S::WARDROBE, "WARDROBE"},
        {S::WARDROBE_SELECTED_WAS, "WARDROBE_SELECTED_WAS"},
        {ClassSliderSettingsKeys::SHOW_DEBUG, "SHOW_DEBUG"},
        // The sound keys are crossed: the music switch under "SOUND_IDSAVE", the effects
        // switch under "MUSIC_IDSAVE".
        {ClassButMusicKeys::MUSIC_IDSAVE, "SOUND_IDSAVE"},
        {ClassButSoundKeys::SOUND_IDSAVE, "MUSIC_IDSAVE"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.constant, c.text);
    EXPECT_EQ(S::COINTS_DEFAULT, 3);
    EXPECT_EQ(S::WARDROBE_DEFAULT, 2);

    // Going through a set makes the order of the costumes in the list irrelevant.
    std::set<std::string> costumes(W::Costumes.begin(), W::Costumes.end());
    EXPECT_EQ(costumes, (std::set<std::string>{"DEFAULT", "FASHION", "KING", "NINJAS", "PIRATES",
                                               "VIKINGS", "CHRISMAS", "WINTER"}));
    std::set<std::string> achievements(ClassAchievementsKeys::All.begin(),
                                       ClassAchievementsKeys::All.end());
    // A set keeps each text once, so 19 is the number of distinct achievement names.
    EXPECT_EQ(achievements.size(), 19u);
    EXPECT_TRUE(achievements.count("SMASH_10000") && achievements.count("BIT_100_LEVELS") &&
                achievements.count("USE_WARDROBE") && achievements.count("SKIP_LEVEL"));
}

TEST(StoreKeysTest, PerLevelKeys) {
    EXPECT_EQ(ClassIconLevel::openLevelKey(12), "OpenLevel12");
    EXPECT_EQ(ClassIconLevel::passedLevelKey(12), "PassedLevel12");
    EXPECT_EQ(ClassIconLevel::noSkipLevelKey(12), "NoSkipLevel12");
    EXPECT_EQ(ClassIconLevel::maxScoreLevelKey(12), "MaxScoreLevel12");
    EXPECT_EQ(ClassIconLevel::scoreLevelKey(12), "ScoreLevel12");
    // One, two and three digits are covered: the number is appended in plain decimal, with no
    // padding and no separator.
    EXPECT_EQ(ClassIconLevel::passedLevelKey(7), "PassedLevel7");
    EXPECT_EQ(ClassIconLevel::passedLevelKey(215), "PassedLevel215");

    // No two levels, and no two prefixes, ever share a key (7 and 70 included).
    std::set<std::string> keys;
    // made counts each key built, 215 levels times 5 prefixes = 1075. The set drops repeats, so
    // its size falls below that number as soon as two keys are equal.
    size_t made = 0;
    for (int n = 1; n <= 215; ++n)
        for (auto* f : {&ClassIconLevel::openLevelKey, &ClassIconLevel::passedLevelKey,
                        &ClassIconLevel::noSkipLevelKey, &ClassIconLevel::maxScoreLevelKey,
                        &ClassIconLevel::scoreLevelKey}) {
            keys.insert((*f)(n));
            ++made;
        }
    EXPECT_EQ(keys.size(), made);
}
