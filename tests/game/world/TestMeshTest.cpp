// Rocks drawn from outlines: the fill covers exactly the polygon, the border follows it, and
// the solid collider is the outline, concave ones included.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/content/ContentCheck.h"

#include "engine/physics/Polygon.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "game/world/TestMesh.h"
#include "game/world/Triangulator.h"
#include "tests/game/world/WorldFixture.h"

using engine::EdgeCollider2D;
using engine::GameObject;
using engine::LineRenderer;
using engine::MeshRenderer;
using engine::PolygonCollider2D;
using engine::Vec2;
using engine::Vec3;

namespace {

// An L: a 3 x 1 bar with a 1 x 2 post on its left end (area 5), drawn clockwise.
const std::vector<Vec2> kL = {{0, 0}, {0, 3}, {1, 3}, {1, 1}, {3, 1}, {3, 0}};

// Sums the triangles' areas, each half of a cross product that is positive when the corners run
// counter-clockwise. Checking the sign of each one matters: a flipped triangle would count as
// negative and could hide an overlap elsewhere in the total.
float trianglesArea(const std::vector<Vec2>& pts, const std::vector<int>& tris) {
    float sum = 0;
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        Vec2 a = pts[tris[i]], b = pts[tris[i + 1]], c = pts[tris[i + 2]];
        const float twice = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        EXPECT_GT(twice, 0) << "counter-clockwise";
        sum += twice / 2;
    }
    return sum;
}

struct TestMeshTest : WorldFixture {
    // The flag is static and outlives a test, so it is cleared both before and after each one.
    void SetUp() override { TestMesh::isStart = false; }
    void TearDown() override {
        TestMesh::isStart = false;
        WorldFixture::TearDown();
    }
    // Gives the object only what level data would: an edge outline and the TestMesh. The fill,
    // border and solid collider appear once a step has run, so a test can still change fields such
    // as the line width after this returns.
    GameObject* rock(const char* name, const std::vector<Vec2>& outline, Vec2 at = {}) {
        auto* o = eng.createObject(name);
        o->setPosition(Vec3(at));
        o->setTag("rock");
        o->addComponent<engine::Rigidbody2D>()->bodyType = 2;
        auto* e = o->addComponent<EdgeCollider2D>();
        e->points = outline;
        // Adds the edge from the last point back to the first, so an outline need not repeat its
        // first point.
        e->closed = true;
        // An easily recognised value, to show that friction is carried over to the polygon
        // collider that replaces this one.
        e->friction = 0.7f;
        auto* m = o->addComponent<TestMesh>();
        m->mat.path = "rock/rockFill";
        m->lineDelta = {0, 0.02f, 0};
        return o;
    }
};

} // namespace

TEST_F(TestMeshTest, TriangulationFillsTheOutlineWhateverItsWindingOrShape) {
    struct Row {
        const char* name;
        std::vector<Vec2> pts;
        float area;
    };
    // Areas are worked out by hand. The notched row, for example, is a 4 x 2 box of 8 less a
    // triangle 2 wide and 1.5 deep, which is 1.5, leaving 6.5.
    const std::vector<Row> rows = {
        {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1},
        {"concave L, clockwise", kL, 5},
        {"collinear corner", {{0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}}, 4},
        {"repeated point", {{0, 0}, {2, 0}, {2, 0}, {2, 1}, {0, 1}}, 2},
        {"notched", {{0, 0}, {4, 0}, {4, 2}, {3, 2}, {2, 0.5f}, {1, 2}, {0, 2}}, 6.5f},
    };
    for (const Row& r : rows) {
        Triangulator t(r.pts);
        std::vector<int> tris = t.Triangulate();
        ASSERT_FALSE(tris.empty()) << r.name << ": " << t.error();
        EXPECT_EQ(tris.size() % 3, 0u);
        EXPECT_NEAR(trianglesArea(r.pts, tris), r.area, 1e-4f) << r.name;
    }
    // Too few points, points on one line, and a bow tie whose diagonals cross at (0.5, 0.5). Each
    // must give no triangles and a reason, rather than a partial fill.
    for (auto bad : {std::vector<Vec2>{{0, 0}, {1, 1}}, std::vector<Vec2>{{0, 0}, {1, 0}, {2, 0}},
                     std::vector<Vec2>{{0, 0}, {1, 1}, {1, 0}, {0, 1}}}) {
        Triangulator t(bad);
        EXPECT_TRUE(t.Triangulate().empty());
        EXPECT_FALSE(t.error().empty());
    }
}

TEST_F(TestMeshTest, ARockGetsItsFillBorderAndASolidColliderFromItsOutline) {
    GameObject* r = rock("rockA", kL, {2, -1});
    steps(1);
    auto* mesh = r->getComponent<MeshRenderer>();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->sortingLayer, "rock");
    EXPECT_EQ(mesh->texture.path, "rock/rockFill");
    // One vertex for each outline point, in the outline's own space; the triangles index into
    // these.
    ASSERT_EQ(mesh->vertices.size(), kL.size());
    EXPECT_NEAR(trianglesArea(mesh->vertices, mesh->triangles), 5, 1e-4f)
        << "the fill's area is the polygon's";
    ASSERT_EQ(mesh->uvs.size(), kL.size());
    // Point 2 is (1, 3), giving (0.3, 0.9). The rock's position is left out: from the world point
    // (3, 2) it would be (0.9, 0.6).
    EXPECT_LT(Vec2::distance(mesh->uvs[2], {0.3f, 0.9f}), 1e-6f) << "each point x 0.3";

    // The border is a separate object, found by the rock's name with "_line" added.
    GameObject* line = eng.find("rockA_line");
    ASSERT_NE(line, nullptr);
    auto* lr = line->getComponent<LineRenderer>();
    ASSERT_NE(lr, nullptr);
    EXPECT_EQ(lr->sortingLayer, "lineRock");
    EXPECT_FLOAT_EQ(lr->startWidth, 0.08f);
    EXPECT_FLOAT_EQ(lr->endWidth, 0.08f);
    EXPECT_NEAR(lr->startColor.g, 0.4f, 1e-6f);
    EXPECT_NEAR(lr->endColor.a, 0.9f, 1e-6f);
    // The outline's last point, (3, 0), differs from its first, so the line itself has to close
    // the gap.
    EXPECT_TRUE(lr->loop) << "the border closes on itself";
    ASSERT_EQ(lr->positions.size(), kL.size());
    // (0, 3) + (2, -1) + the line's offset.
    EXPECT_LT((lr->positions[1] - Vec3(2, 2.02f, 0)).length(), 1e-5f);

    // The solid collider is the outline: the notch of the L is empty.
    EXPECT_EQ(r->getComponent<EdgeCollider2D>(), nullptr);
    auto* poly = r->getComponent<PolygonCollider2D>();
    ASSERT_NE(poly, nullptr);
    EXPECT_EQ(poly->points, kL);
    EXPECT_FLOAT_EQ(poly->friction, 0.7f);
    // The polygon collider was added during the previous step, so its shape is looked at after one
    // more.
    steps(1);
    EXPECT_TRUE(poly->hasShape()) << poly->error();
    struct Probe {
        Vec2 at;
        bool inside;
    };
    // World points; less the rock's (2, -1) they are (0.5, 2.5) in the post, (2.5, 0.5) in the
    // bar, then (2, 2) and (1.5, 1.5) in the notch. All four lie within the L's 3 x 3 bounds, so a
    // box collider would fail the last two.
    for (const Probe& p : {Probe{{2.5f, 1.5f}, true}, Probe{{4.5f, -0.5f}, true},
                           Probe{{4, 1}, false}, Probe{{3.5f, 0.5f}, false}}) {
        EXPECT_EQ(poly->overlapPoint(p.at), p.inside) << p.at.x << "," << p.at.y;
    }
    // A ball dropped into the notch lands on the bar, not on a box around the L.
    GameObject* ball = eng.createObject("ball");
    ball->setPosition({4.5f, 1.5f, 0});
    ball->addComponent<engine::CircleCollider2D>()->radius = 0.2f;
    ball->addComponent<engine::Rigidbody2D>();
    steps(60);
    // The bar's top is at 1 - 1 = 0, so a ball of radius 0.2 rests with its centre at 0.2.
    EXPECT_NEAR(ball->position().y, 0.2f, 0.03f);
}

TEST_F(TestMeshTest, ALineTheLevelAlreadyHasIsUsedAndOnlyItsWidthSet) {
    GameObject* line = eng.createObject("rockB_line");
    auto* own = line->addComponent<LineRenderer>();
    own->sortingLayer = "lineRock";
    // Red differs from the colour given to a border made from scratch, so finding it later proves
    // the level's own line was left alone.
    own->startColor = engine::Color{1, 0, 0, 1};
    // Here the last point repeats the first. The line keeps all four positions and must not loop
    // as well.
    GameObject* r = rock("rockB", {{0, 0}, {2, 0}, {1, 1}, {0, 0}});
    r->getComponent<TestMesh>()->width_Line = 0.16f;
    steps(1);
    EXPECT_EQ(line->getComponents<LineRenderer>().size(), 1u);
    EXPECT_FLOAT_EQ(own->startWidth, 0.16f);
    EXPECT_FLOAT_EQ(own->startColor.r, 1);
    EXPECT_FALSE(own->loop) << "the outline already ends where it began";
    EXPECT_EQ(own->positions.size(), 4u);
}

// Three points on one line enclose no area, so there is nothing to fill. The edge collider must
// survive, because it is removed only when a polygon takes its place.
TEST_F(TestMeshTest, ADegenerateOutlineDrawsNothingAndKeepsItsEdges) {
    GameObject* r = rock("flat", {{0, 0}, {1, 0}, {2, 0}});
    steps(1);
    EXPECT_EQ(r->getComponent<MeshRenderer>(), nullptr);
    EXPECT_EQ(r->getComponent<PolygonCollider2D>(), nullptr);
    EXPECT_NE(r->getComponent<EdgeCollider2D>(), nullptr);
    EXPECT_EQ(eng.find("flat_line"), nullptr);
}

TEST_F(TestMeshTest, TheStartFlagIsSetAMomentAfterAndClearedWhenARockGoes) {
    GameObject* r = rock("rockC", kL);
    steps(1);
    // The rock already has its shape after this step, but the flag comes later; code that waits
    // for the flag sees finished rocks.
    EXPECT_FALSE(TestMesh::isStart);
    steps(3);
    EXPECT_TRUE(TestMesh::isStart);
    // A rock made later from its outline still gets its shape.
    GameObject* late = rock("late", {{0, 0}, {1, 0}, {1, 1}}, {10, 0});
    steps(1);
    EXPECT_NE(late->getComponent<MeshRenderer>(), nullptr);
    EXPECT_NE(late->getComponent<PolygonCollider2D>(), nullptr);
    eng.destroy(r);
    steps(1);
    // Cleared although the other rock is still there: one rock going is enough.
    EXPECT_FALSE(TestMesh::isStart);
}

TEST_F(TestMeshTest, TheContentCheckRefusesAnOutlineThatCannotBeARock) {
    namespace fs = std::filesystem;
    // The process id keeps test runs at the same time from sharing a directory.
    const fs::path dir = fs::temp_directory_path() / ("td_rock_check_" + std::to_string(getpid()));
    fs::create_directories(dir);
    // Writes a map holding a single outline object and returns its path. The polygon is pasted in
    // as raw JSON, with points in pixels relative to the object's x and y.
    auto map = [&](const char* file, const char* name, const char* polygon) {
        const fs::path p = dir / file;
        // The unnamed stream closes at the end of this statement, so the file is complete on disk
        // before its path is handed to the check.
        std::ofstream(p) << R"({"type": "map", "version": "1.8", "orientation": "orthogonal",
 "width": 14, "height": 8, "tilewidth": 100, "tileheight": 100, "infinite": false,
 "layers": [{"type": "objectgroup", "name": "Objects", "objects": [
  {"id": 7, "name": ")" << name
                         << R"(", "type": "objects/rockOutline", "x": 300, "y": 600,
   "width": 0, "height": 0, "rotation": 0, "visible": true, "polygon": )"
                         << polygon << "}]}]}";
        return p.string();
    };
    struct Row {
        const char* name;
        const char* polygon;
        const char* error; // "" when accepted
    };
    // The flat row has three distinct points but no area. In the twisted row, the edges (0, 0) to
    // (100, -100) and (100, 0) to (0, -100) cross at (50, -50).
    const Row rows[] = {
        {"goodRock", R"([{"x":0,"y":0},{"x":200,"y":0},{"x":100,"y":-50},{"x":0,"y":-100}])", ""},
        {"flatRock", R"([{"x":0,"y":0},{"x":100,"y":0},{"x":200,"y":0}])",
         "closed outline: needs at least 3 distinct points"},
        {"twistedRock", R"([{"x":0,"y":0},{"x":100,"y":-100},{"x":100,"y":0},{"x":0,"y":-100}])",
         "closed outline: outline crosses itself"},
    };
    for (const Row& r : rows) {
        const std::string file = map((std::string(r.name) + ".tmj").c_str(), r.name, r.polygon);
        engine::ErrorList errors = engine::checkContent("", file);
        std::string all;
        for (auto& e : errors.all())
            all += e.text() + "\n";
        if (!*r.error) {
            EXPECT_TRUE(errors.empty()) << all;
            continue;
        }
        // Exactly one error, so a bad outline is not reported again by a later stage. The checks
        // below want its text to give the reason, the object's name and the file.
        ASSERT_EQ(errors.size(), 1u) << all;
        EXPECT_NE(all.find(r.error), std::string::npos) << all;
        EXPECT_NE(all.find(std::string("\"") + r.name + "\""), std::string::npos) << all;
        EXPECT_NE(all.find(r.name + std::string(".tmj")), std::string::npos) << all;
    }
    fs::remove_all(dir);
}
