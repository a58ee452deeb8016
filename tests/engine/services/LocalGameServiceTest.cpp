#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/services/LocalGameService.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

struct LocalGameServiceTest : ::testing::Test {
    Engine eng;
    // A folder of this process's own: runs of the suite side by side do not share it.
    testing_support::TempDir temp;
    std::string dir = temp.path.string();
    void SetUp() override { std::filesystem::create_directories(dir); }
    LocalGameService::Options opts(const std::string& profile, bool fail = false) {
        LocalGameService::Options o;
        o.file = dir + "/prefs.sqlite";
        o.profile = profile;
        o.fail = fail;
        return o;
    }
    // Signs in and plays frames until the answer came.
    bool signIn(LocalGameService& s) {
        int answers = 0;
        bool result = false;
        s.signIn([&](bool ok) {
            ++answers;
            result = ok;
        });
        EXPECT_EQ(answers, 0) << "the answer comes after a delay";
        eng.runUntil([&] { return answers > 0; }, 200);
        EXPECT_EQ(answers, 1);
        return result;
    }
};

} // namespace

TEST_F(LocalGameServiceTest, ReportsNeedSignInAndPersistAcrossRuns) {
    {
        LocalGameService s(eng, opts("ann"));
        s.defineAchievement("smash_10", 10);
        s.defineAchievement("wind", 1);
        int failed = 0;
        s.incrementAchievement("smash_10", 3, [&](bool ok) { failed += !ok; });
        s.reportScore("eggs", 5, [&](bool ok) { failed += !ok; });
        // No frame has run since the two calls, so both refusals must have come before the calls
        // returned.
        EXPECT_EQ(failed, 2) << "signed out: refused";
        ASSERT_TRUE(signIn(s));
        s.incrementAchievement("smash_10", 4, nullptr);
        // 4 + 4 = 8 steps are saved. The 3 refused above do not count.
        s.incrementAchievement("smash_10", 4, nullptr);
        s.reportProgress("wind", 100, nullptr);
        s.reportScore("eggs", 12, nullptr);
        s.reportScore("eggs", 7, nullptr); // a lower score keeps the best
    }
    // A new run on the same file, another profile joins the board.
    LocalGameService s(eng, opts("ann"));
    // The new service is given the definitions again before its saved progress is read.
    s.defineAchievement("smash_10", 10);
    s.defineAchievement("wind", 1);
    ASSERT_TRUE(s.persistent());
    auto a = s.achievements();
    ASSERT_EQ(a.size(), 2u);
    // The list follows the order of definition here, so index 0 is smash_10 and index 1 is wind.
    EXPECT_EQ(a[0].steps, 8);
    EXPECT_FALSE(a[0].unlocked);
    EXPECT_TRUE(a[1].unlocked);
    s.incrementAchievement("smash_10", 1, nullptr);
    ASSERT_TRUE(signIn(s));
    // 8 + 5 = 13 is cut to the defined total of 10, which unlocks the achievement.
    s.incrementAchievement("smash_10", 5, nullptr);
    a = s.achievements();
    EXPECT_EQ(a[0].steps, 10) << "capped at the total";
    EXPECT_TRUE(a[0].unlocked);

    LocalGameService bob(eng, opts("bob"));
    ASSERT_TRUE(signIn(bob));
    bob.reportScore("eggs", 30, nullptr);
    auto board = s.leaderboard("eggs");
    ASSERT_EQ(board.size(), 2u);
    // The highest score comes first: bob's 30, then ann's best of 12.
    EXPECT_EQ(board[0].profile, "bob");
    EXPECT_EQ(board[1].profile, "ann");
    EXPECT_EQ(board[1].score, 12);
}

TEST_F(LocalGameServiceTest, IdentifiersAreDataNotSql) {
    LocalGameService s(eng, opts("o'brien\"); DROP TABLE service_scores; --"));
    ASSERT_TRUE(signIn(s));
    const std::string board = "x'); DELETE FROM service_scores; --";
    s.reportScore(board, 3, nullptr);
    s.reportScore("eggs", 4, nullptr);
    ASSERT_EQ(s.leaderboard(board).size(), 1u);
    EXPECT_EQ(s.leaderboard(board)[0].profile, s.profile());
    // The eggs row is still there, so the DELETE inside the board name was stored as text and not
    // run.
    EXPECT_EQ(s.leaderboard("eggs").size(), 1u);
}

TEST_F(LocalGameServiceTest, ForcedFailureAndSignOut) {
    LocalGameService failing(eng, opts("ann", true));
    EXPECT_FALSE(signIn(failing));
    EXPECT_FALSE(failing.isSignedIn());

    LocalGameService s(eng, opts("ann"));
    int views = 0;
    s.setViewPresenter([&](LocalGameService::View) { ++views; });
    s.showAchievements();
    EXPECT_EQ(views, 0) << "no views while signed out";
    ASSERT_TRUE(signIn(s));
    s.showLeaderboard();
    EXPECT_EQ(views, 1);
    s.signOut();
    EXPECT_FALSE(s.isSignedIn());
    // Starts as true, so a false afterwards proves that the callback ran.
    bool answer = true;
    s.reportScore("eggs", 1, [&](bool ok) { answer = ok; });
    EXPECT_FALSE(answer);
}
