// The report's layout signature on the fixture maps: what a level holds, and which levels are
// near-copies of each other (a piece moved, the level mirrored or placed from Tiled templates)
// and which are not.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/content/Resources.h"
#include "tools/report/Layout.h"

namespace {

std::string fixture(const std::string& name) {
    return (std::filesystem::path(std::getenv("TD_FIXTURES_DIR")) / "report" / name).string();
}

} // namespace

TEST(ReportLayout, CountsWhatAMapHolds) {
    engine::Resources::instance().resetRoot();
    const report::Layout l = report::readLayout(fixture("stage.tmj"));
    ASSERT_TRUE(l.ok) << l.error;
    EXPECT_EQ(l.movable, 4) << "three stones and a plank";
    EXPECT_EQ(l.eggs, 1);
    EXPECT_EQ(l.icons, std::vector<std::string>{"icons/iconFire"});
    EXPECT_EQ(l.pieces.size(), 12u) << "seven ground blocks, four bodies and the egg";

    const report::Layout bad = report::readLayout(fixture("bad.tmj"));
    EXPECT_FALSE(bad.ok);
    EXPECT_NE(bad.error.find("eggs/nosuchEgg"), std::string::npos) << bad.error;
}

TEST(ReportLayout, NearCopiesAreCloseAndOtherLevelsAreNot) {
    engine::Resources::instance().resetRoot();
    const report::Layout stage = report::readLayout(fixture("stage.tmj"));
    report::Layout mirrored = stage;
    for (auto& p : mirrored.pieces)
        p.x = -p.x;
    report::Layout shifted = stage;
    for (auto& p : shifted.pieces)
        if (!p.fixed) p.x += 0.8f;
    struct Case {
        const char* what;
        report::Layout other;
        bool nearCopy;
    };
    const Case cases[] = {
        {"itself", stage, true},
        {"one stone moved", report::readLayout(fixture("stage_moved.tmj")), true},
        {"placed from Tiled templates", report::readLayout(fixture("placed.tmj")), true},
        {"mirrored", mirrored, true},
        {"the structure moved sideways", shifted, true},
        {"an egg over a gap", report::readLayout(fixture("falls.tmj")), false},
        {"another level", report::readLayout(fixture("../solve/scenes/SolveNoWin.tmj")), false},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(c.other.ok) << c.what << ": " << c.other.error;
        const double d = report::layoutDistance(stage, c.other);
        EXPECT_EQ(d < report::kNearCopyDistance, c.nearCopy) << c.what << ": distance " << d;
        EXPECT_NEAR(d, report::layoutDistance(c.other, stage), 1e-9) << c.what;
        EXPECT_GE(d, 0.0);
        EXPECT_LE(d, 1.0);
    }
    EXPECT_NEAR(report::layoutDistance(stage, stage), 0.0, 1e-9);
    EXPECT_NEAR(report::layoutDistance(stage, report::readLayout(fixture("placed.tmj"))), 0.0,
                1e-3);

    // The closest pair of a list comes first.
    const auto pairs = report::closestPairs({report::readLayout(fixture("falls.tmj")), stage,
                                             report::readLayout(fixture("stage_moved.tmj"))});
    ASSERT_EQ(pairs.size(), 3u);
    EXPECT_EQ(pairs[0].a, 1u);
    EXPECT_EQ(pairs[0].b, 2u);
    EXPECT_LE(pairs[0].distance, pairs[1].distance);
}
