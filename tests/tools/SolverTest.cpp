// The solver on small levels whose answers are known: one meteor on the egg wins, an egg under
// a fixed rock cannot be reached, an egg that falls onto a stone wins by itself, a ball lightning
// is dragged to its egg, a cut in the bridge under an egg wins by a drag, a quake of a valley
// piece lights a dynamite beside the egg, and a play won before its spare icon is used counts.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/content/Resources.h"
#include "tools/solve/Solver.h"

namespace fs = std::filesystem;

namespace {

// A copy of content/ whose build list and scenes are the fixture's.
struct SolveFixture : ::testing::Test {
    // Holds only links into the content and fixture folders, not copies of their files. SetUp
    // makes it anew for each test and TearDown removes it.
    fs::path root;

    // Links everything in content/ except the scenes and the build list, then links those two from
    // the fixture. The two names must be skipped in the loop: create_symlink throws when the name
    // already exists.
    void SetUp() override {
        // Both variables must be set before a test runs, since a path cannot be built from a null
        // pointer. The test entry point gives them defaults.
        const fs::path content = std::getenv("TD_CONTENT_DIR");
        const fs::path fixture = fs::path(std::getenv("TD_FIXTURES_DIR")) / "solve";
        // The process id and the test's name keep test processes that run side by side out of each
        // other's folder.
        root = fs::temp_directory_path() /
               ("td_solve_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was killed skips TearDown, and a later process can get the same id; links
        // left behind would make create_symlink throw.
        fs::remove_all(root);
        fs::create_directories(root);
        for (const auto& e : fs::directory_iterator(content))
            if (e.path().filename() != "scenes" && e.path().filename() != "build.json")
                fs::create_symlink(e.path(), root / e.path().filename());
        fs::create_symlink(fixture / "build.json", root / "build.json");
        fs::create_symlink(fixture / "scenes", root / "scenes");
        engine::Resources::instance().setRoot(root.string());
    }
    void TearDown() override {
        // The Resources instance outlives the test, so its root is put back before the folder it
        // points to is gone.
        engine::Resources::instance().resetRoot();
        // remove_all deletes a symlink itself and does not follow it, so the real content stays.
        fs::remove_all(root);
    }

    static solve::SolveOptions small() {
        solve::SolveOptions o;
        o.budgetSeconds = 400;
        o.randomPlays = 4;
        o.coarseStep = 1.0f;
        return o;
    }
};

} // namespace

TEST_F(SolveFixture, FindsTheOneMeteorThatWins) {
    const solve::LevelReport r = solve::solveLevel(1, small());
    ASSERT_TRUE(r.loaded);
    EXPECT_FALSE(r.winsByItself);
    ASSERT_TRUE(r.won) << r.reason;
    EXPECT_TRUE(r.ok());
    // An ASSERT, because the next lines index the first action and an empty solution would be read
    // out of bounds.
    ASSERT_EQ(r.solution.size(), 1u);
    EXPECT_EQ(r.solution[0].disaster, "FIRE");
    // Passes for an aim strictly between x = 2 and x = 4.
    EXPECT_LT(std::abs(r.solution[0].x - 3.0f), 1.0f) << "the meteor falls on the egg";
    EXPECT_GE(r.plays, 2) << "doing nothing is tried first";
    EXPECT_NE(r.replay.find("version 2"), std::string::npos);
    EXPECT_NE(r.replay.find(" down "), std::string::npos);
    EXPECT_EQ(r.icons, std::vector<std::string>{"FIRE"});
}

TEST_F(SolveFixture, TheSameSeedFindsTheSamePlay) {
    const solve::LevelReport a = solve::solveLevel(1, small());
    const solve::LevelReport b = solve::solveLevel(1, small());
    ASSERT_TRUE(a.won);
    EXPECT_EQ(a.replay, b.replay);
    EXPECT_EQ(a.plays, b.plays);
    EXPECT_EQ(a.randomWins, b.randomWins);
    solve::SolveOptions other = small();
    other.seed = 7;
    const solve::LevelReport c = solve::solveLevel(1, other);
    ASSERT_TRUE(c.won);
    // Each play meets its own luck, drawn from the run's seed; the file records the play's.
    auto seedOf = [](const std::string& replay) {
        const size_t at = replay.find("\nseed ");
        return at == std::string::npos ? std::string()
                                       : replay.substr(at, replay.find('\n', at + 1) - at);
    };
    EXPECT_FALSE(seedOf(a.replay).empty()) << "the play records its seed";
    EXPECT_EQ(seedOf(a.replay), seedOf(b.replay));
    EXPECT_NE(seedOf(a.replay), seedOf(c.replay));
}

// The grid: every combination of the uses' columns and timings, as many as its cap allows.
TEST(SolveGrid, CoversEachUsesRoomWithinItsCap) {
    struct Case {
        std::vector<std::string> uses;
        int cap;
        size_t plays;
    };
    const Case cases[] = {
        {{"FIRE"}, 256, 52},                                     // one aim: a column every 0.25
        {{"FIRE", "WIND"}, 256, 256},                            // 16 x 16
        {{"FLOOD"}, 256, 5},                                     // timing only
        {{"HAIL", "FLOOD", "SWARM", "FIRE"}, 256, 225},          // 5 x 5 timings, 3 x 3 columns
        {{"FIRE", "WIND", "EARTHQUAKE", "LANDSLIDE"}, 256, 256}, // 4 columns each
        {{"HAIL", "HAIL", "HAIL", "HAIL"}, 100, 81},             // 3 timings each
        {{"FIRE"}, 0, 0},
    };
    for (const auto& c : cases) {
        solve::SolveOptions o;
        o.gridPlays = c.cap;
        const auto grid = solve::gridOf(c.uses, o);
        EXPECT_EQ(grid.size(), c.plays) << c.uses.size() << " uses, cap " << c.cap;
        std::set<std::vector<std::pair<int, int>>> distinct;
        for (const auto& play : grid) {
            ASSERT_EQ(play.size(), c.uses.size());
            std::vector<std::pair<int, int>> key;
            for (size_t u = 0; u < play.size(); ++u) {
                EXPECT_EQ(play[u].disaster, c.uses[u]);
                EXPECT_GT(play[u].x, o.minX - 1e-4f);
                EXPECT_LT(play[u].x, o.maxX + 1e-4f);
                EXPECT_GE(play[u].delay, 0);
                EXPECT_LE(play[u].delay, 120);
                key.push_back({static_cast<int>(std::lround(play[u].x * 1000)), play[u].delay});
            }
            distinct.insert(key);
        }
        EXPECT_EQ(distinct.size(), grid.size()) << "no play twice";
    }
    // One aimed use spans the screen: its outermost columns lie within a column of the edges.
    solve::SolveOptions o;
    const auto one = solve::gridOf({"FIRE"}, o);
    ASSERT_FALSE(one.empty());
    EXPECT_LT(one.front()[0].x, o.minX + 0.25f);
    EXPECT_GT(one.back()[0].x, o.maxX - 0.25f);
}

TEST_F(SolveFixture, AnUnreachableEggIsUnwinnableWithinTheBudget) {
    solve::SolveOptions o = small();
    o.budgetSeconds = 250;
    const solve::LevelReport r = solve::solveLevel(2, o);
    ASSERT_TRUE(r.loaded);
    EXPECT_FALSE(r.won);
    EXPECT_FALSE(r.ok());
    EXPECT_FALSE(r.winsByItself);
    // At least the budget rather than exactly it: a play may end past the limit.
    EXPECT_GE(r.simulatedSeconds, o.budgetSeconds) << "the whole budget was spent";
    EXPECT_EQ(r.randomWins, 0);
    EXPECT_NE(r.reason.find("no play with FIRE won"), std::string::npos) << r.reason;
    EXPECT_TRUE(r.replay.empty());
}

TEST_F(SolveFixture, ALevelThatWinsByItselfIsReported) {
    const solve::LevelReport r = solve::solveLevel(3, small());
    ASSERT_TRUE(r.loaded);
    EXPECT_TRUE(r.winsByItself);
    // A win without any input does not count as a good level, so ok() is false here.
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.plays, 1) << "nothing more is searched";
}

TEST_F(SolveFixture, ABallLightningLevelIsWonByDraggingTheBall) {
    const solve::LevelReport r = solve::solveLevel(4, small());
    ASSERT_TRUE(r.loaded);
    EXPECT_FALSE(r.winsByItself);
    EXPECT_TRUE(r.won) << r.reason;
    EXPECT_TRUE(r.unsupported.empty());
    EXPECT_NE(r.replay.find(" move "), std::string::npos) << "the ball is dragged";
}

// Two balls, and the first one's burst kills the egg: the level is won before the spare is
// thrown (the spare waits long after), as it is for a player, and such plays count as wins.
TEST_F(SolveFixture, APlayWonBeforeTheLastIconIsAWin) {
    solve::SolveOptions o = small();
    o.randomPlays = 20;
    o.maxDelay = 3000;
    const solve::LevelReport r = solve::solveLevel(7, o);
    ASSERT_TRUE(r.loaded);
    ASSERT_EQ(r.icons.size(), 2u);
    EXPECT_TRUE(r.won) << r.reason;
    // 8 of the 20 with seed 1; counting only plays that threw the spare too gave 1.
    EXPECT_GE(r.randomWins, 4) << "a ball on the egg wins whether or not the spare is thrown";
}

TEST_F(SolveFixture, CutsTheBridgeUnderTheEggWithADrag) {
    const solve::LevelReport r = solve::solveLevel(5, small());
    ASSERT_TRUE(r.loaded);
    EXPECT_FALSE(r.winsByItself);
    ASSERT_TRUE(r.won) << r.reason;
    ASSERT_EQ(r.solution.size(), 1u);
    EXPECT_EQ(r.solution[0].disaster, "LANDSLIDE");
    // This x is where the knife is released; the drag starts a short stroke to the right of it.
    EXPECT_LT(std::abs(r.solution[0].x), 2.0f) << "the cut is in the bridge, near the egg";
    EXPECT_NE(r.replay.find(" move "), std::string::npos) << "the knife is dragged";
}

// Covers the ground lookup's second choice: a piece without a box collider is probed through its
// polygon outline.
TEST_F(SolveFixture, ShakesAGroundPieceThatIsNotABox) {
    const solve::LevelReport r = solve::solveLevel(6, small());
    ASSERT_TRUE(r.loaded);
    EXPECT_FALSE(r.winsByItself);
    ASSERT_TRUE(r.won) << r.reason;
    ASSERT_EQ(r.solution.size(), 1u);
    EXPECT_EQ(r.solution[0].disaster, "EARTHQUAKE");
    EXPECT_GT(r.solution[0].x, -5.0f) << "the press is on the valley";
    EXPECT_LT(r.solution[0].x, -1.0f) << "the press is on the valley";
}

TEST_F(SolveFixture, ALevelOutsideTheBuildListDoesNotLoad) {
    const solve::LevelReport r = solve::solveLevel(9, small());
    EXPECT_FALSE(r.loaded);
    EXPECT_FALSE(r.ok());
    EXPECT_FALSE(r.reason.empty());
}
