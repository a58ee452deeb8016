/*
 * Checks the coin balance and the level score against a preference store held in memory. Coin
 * changes go through one ClassCoins instance, which limits the balance, writes it to the store and
 * only then posts an event, so a listener can read the new value from the store. That instance is
 * made on demand or replaced by one placed in the scene, and both start from the stored balance.
 * The score is a static number that a component counts down frame by frame and mirrors into two
 * labels, so these tests depend on exact frame counts.
 */
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/store/Prefs.h"
#include "engine/ui/UI.h"
#include "game/core/NotificationCenter.h"
#include "game/progress/ClassCoins.h"
#include "game/progress/ClassScores.h"

using namespace engine;

namespace {

// The engine is declared before the store because members are initialised in that order and
// Prefs::install needs the engine. The callbacks are cleared in TearDown, while the listeners they
// point to still exist.
struct ProgressTest : ::testing::Test {
    Engine eng;
    Prefs& store = Prefs::install(eng, Prefs::openInMemory());
    void TearDown() override { NotificationCenter::getI().clearCallbacks(); }
};

// Records, at each coin event, the argument and what the store held at that moment.
struct CoinsListener : Component {
    std::vector<std::pair<Object*, int>> heard;
    void changed(NotificationCenter::Arg arg) {
        // The fallback of -1 can't be a valid balance, so an event posted before the first write
        // would show up in the record.
        heard.emplace_back(arg, prefs().getInt(ClassCoins::SAVE_COINS, -1));
    }
};

} // namespace

TEST_F(ProgressTest, CoinsFirstLaunchAndChanges) {
    ClassCoins* coins = ClassCoins::Instance();
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->getCoins(), 0);
    EXPECT_EQ(ClassCoins::Instance(), coins) << "one instance for the run";
    EXPECT_TRUE(coins->gameObject()->survivesSceneChange());

    struct Step {
        const char* op;
        int arg;
        int expected;
    };
    // The steps run in order on one instance, so each expected value builds on the one before.
    // Taking 1500 from 1000 stops at 0, and adding -100 to 40 does too. Adding 10 to the largest
    // int must not wrap. The last row subtracts the smallest int, whose positive counterpart
    // doesn't fit in an int, and the balance stays at the maximum.
    const std::vector<Step> steps = {
        {"add", 1000, 1000},
        {"ded", 1500, 0},
        {"set", 250, 250},
        {"ded", 250, 0},
        {"add", 40, 40},
        {"ded", 0, 40},
        {"add", -100, 0},
        {"set", -3, 0},
        {"set", std::numeric_limits<int>::max(), std::numeric_limits<int>::max()},
        {"add", 10, std::numeric_limits<int>::max()},
        {"ded", std::numeric_limits<int>::min(), std::numeric_limits<int>::max()},
    };
    for (const auto& s : steps) {
        std::string op = s.op;
        if (op == "add") coins->addCoins(s.arg);
        if (op == "ded") coins->dedCoins(s.arg);
        if (op == "set") coins->setCoins(s.arg);
        EXPECT_EQ(coins->getCoins(), s.expected) << op << " " << s.arg;
        EXPECT_EQ(store.getInt("SAVE_COINS"), s.expected) << op << " " << s.arg;
    }
}

TEST_F(ProgressTest, CoinsEventAfterTheStoreWrite) {
    ClassCoins* coins = ClassCoins::Instance();
    auto* listener = eng.createObject("shop")->addComponent<CoinsListener>();
    NotificationCenter::getI().addCallback(
        ClassCoins::CHANGE_COUNT_COINS,
        NotificationCenter::callback(listener, &CoinsListener::changed));

    coins->addCoins(1000);
    ASSERT_EQ(listener->heard.size(), 1u) << "one event per change";
    EXPECT_EQ(listener->heard[0].first, coins);
    EXPECT_EQ(listener->heard[0].second, 1000) << "posted after the balance was stored";

    // The deduction goes past zero and is cut to 0, yet still posts its one event. With the set to
    // 7 that makes three events in all.
    coins->dedCoins(1500);
    coins->setCoins(7);
    ASSERT_EQ(listener->heard.size(), 3u);
    EXPECT_EQ(listener->heard[1].second, 0);
    EXPECT_EQ(listener->heard[2].second, 7);
}

TEST_F(ProgressTest, CoinsLoadedWhenCreatedAndReplacedByTheScenesOwn) {
    store.setInt("SAVE_COINS", 70);
    ClassCoins* made = ClassCoins::Instance();
    EXPECT_EQ(made->getCoins(), 70);

    // The store is changed behind the first instance's back, so 90 can only come from the placed
    // component reading the store itself, not from taking over the 70.
    store.setInt("SAVE_COINS", 90);
    auto* placed = eng.createObject("coins")->addComponent<ClassCoins>();
    EXPECT_EQ(ClassCoins::Instance(), placed);
    EXPECT_EQ(placed->getCoins(), 90);

    // When the scene's instance goes, a fresh one is made and reads the stored balance.
    placed->addCoins(5);
    // The frame after destroy lets the removal take effect before Instance is asked again. The new
    // instance then finds 90 + 5 = 95 in the store.
    eng.destroy(placed->gameObject());
    eng.runFrames(1);
    ClassCoins* again = ClassCoins::Instance();
    EXPECT_NE(again, nullptr);
    EXPECT_EQ(again->getCoins(), 95);
}

TEST(ScoresTest, Format) {
    // Numbers are padded with zeros to four digits, and longer ones are kept whole: 42 gives
    // "0042" and 12345 stays "12345".
    const std::vector<std::pair<int, std::string>> cases = {
        {1000, "1000"}, {999, "0999"}, {42, "0042"}, {0, "0000"}, {7, "0007"}, {12345, "12345"}};
    for (const auto& [v, s] : cases)
        EXPECT_EQ(ClassScores::FormatScores(v), s);
}

TEST_F(ProgressTest, ScoreCountdown) {
    // Scores is static and may hold a leftover from an earlier level. The 5 shows that the
    // component's start replaces it with 1000.
    ClassScores::Scores = 5;
    auto* score = eng.createObject("hud")->addComponent<ClassScores>();
    auto* label = eng.createObject("textScores")->addComponent<UILabel>();
    auto* shadow = eng.createObject("textScoresBlack")->addComponent<UILabel>();
    score->textScores = label;
    score->textScoresBlack = shadow;
    eng.runFrames(1); // start: 1000, then the first counted frame
    EXPECT_EQ(ClassScores::Scores, 1000);
    EXPECT_EQ(score->strScores, "1000");
    EXPECT_EQ(label->text, "1000");

    // One point goes every 11 counted frames. With the first frame above, 1100 frames have
    // counted, which takes 100 points off 1000.
    eng.runFrames(1099); // 1100 counted frames
    EXPECT_EQ(ClassScores::Scores, 900);
    EXPECT_EQ(score->strScores, "0900");
    EXPECT_EQ(label->text, "0900");
    EXPECT_EQ(shadow->text, "0900") << "the shadow shows the same number";

    // Frames still run at time scale 0, but they must not count. Otherwise these 500 would cost
    // about 45 points.
    eng.time().timeScale = 0;
    eng.runFrames(500);
    EXPECT_EQ(ClassScores::Scores, 900) << "paused";
    eng.time().timeScale = 1;

    // 1100 is a multiple of 11, so the next point is due exactly 11 counted frames later: after
    // ten the score is still 900, and the eleventh makes it 899.
    eng.runFrames(10);
    EXPECT_EQ(ClassScores::Scores, 900);
    eng.runFrames(1);
    EXPECT_EQ(ClassScores::Scores, 899) << "the paused frames did not count";

    ClassScores::isStopScore = true; // the level is passed
    eng.runFrames(200);
    EXPECT_EQ(ClassScores::Scores, 899);
    EXPECT_EQ(score->strScores, "0899");
}

TEST_F(ProgressTest, ScoreStopsAtZeroAndIsZeroWithoutItsComponent) {
    auto* score = eng.createObject("hud")->addComponent<ClassScores>();
    eng.runFrames(1);
    // The value is set after the first frame, since the component's start would overwrite it with
    // 1000. Any 11 counted frames in a row hold exactly one deduction, and the 50 that follow must
    // not push the score below zero.
    ClassScores::Scores = 1;
    eng.runFrames(11);
    EXPECT_EQ(ClassScores::Scores, 0);
    eng.runFrames(50);
    EXPECT_EQ(ClassScores::Scores, 0);
    EXPECT_EQ(score->strScores, "0000");

    // A static score would outlive its component, so destroying the component has to reset it. 640
    // makes that reset visible.
    ClassScores::Scores = 640;
    eng.destroy(score->gameObject());
    eng.runFrames(1);
    EXPECT_EQ(ClassScores::Scores, 0);
}
