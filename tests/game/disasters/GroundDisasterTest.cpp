// Ground pieces in a running level: the earthquake shakes only the pressed piece for its
// length and puts it back, a landslide cancels it; cuts make pieces whose widths and the gap
// add up to the piece, a cut at the very end makes one part, a part can be cut again, and
// what stood over the gap falls. A concave piece falls apart into what lies on either side of
// the gap, its parts showing its picture where they lay in it; a cut that would miss it or
// leave a sliver is refused and keeps the knife in hand.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/game/disasters/SignedIn.h"
#include "tests/scenarios/LevelRig.h"

#include "engine/content/Instantiate.h"
#include "engine/content/Resources.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Polygon.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "game/disasters/ClassGround.h"
#include "game/disasters/ClassLandDisaster.h"
#include "game/disasters/ClassSeismaDisaster.h"
#include "game/services/ClassAchievements.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

struct Ground : scenario::LevelRig {
    ClassGround* a = nullptr;
    ClassGround* b = nullptr;

    void SetUp() override {
        loadNow(4);
        a = piece({-3, 1.5f, 0});
        b = piece({3, 1.5f, 0});
        frames(30);
    }
    ClassGround* piece(Vec3 at) {
        return engine::instantiate("ground/groundFlat", at)->getComponent<ClassGround>();
    }
    std::vector<ClassGround*> pieces() { return eng.findObjectsOfType<ClassGround>(); }
    static float width(ClassGround* g) {
        auto* box = g->gameObject()->getComponent<engine::BoxCollider2D>();
        return box->size.x * std::fabs(g->gameObject()->lossyScale().x);
    }
    // Cuts `g` with a knife of half width `half` at x and lets the parts start.
    void cut(ClassGround* g, float x, float half) {
        g->createRazlom(x, half);
        frames(12);
    }
    static float area(ClassGround* g) {
        return std::fabs(engine::polygon::signedArea(g->outlineFrame()));
    }
    // The pieces below the two flat ones, left to right.
    std::vector<ClassGround*> low() {
        std::vector<ClassGround*> v;
        for (auto* g : pieces())
            if (g->gameObject()->position().y < 0) v.push_back(g);
        std::sort(v.begin(), v.end(),
                  [](auto* x, auto* y) { return x->centre().x < y->centre().x; });
        return v;
    }
};

// A U 4 wide and 2 tall, its dip 2 wide and 1 deep (area 6), spanning x -2..2, y -3..-1.
struct Valley : Ground {
    ClassGround* v = nullptr;
    void SetUp() override {
        Ground::SetUp();
        // The pictures need a renderer to load.
        engine::Renderer::installOffscreen(eng, 320, 180, false);
        v = engine::instantiate("ground/groundValley", {0, -2, 0})->getComponent<ClassGround>();
        frames(2);
    }
};

} // namespace

TEST_F(Ground, TheQuakeShakesOnlyThePressedPieceAndPutsItBack) {
    ClassSeismaDisaster* icon = engine::instantiate("icons/iconEarthquake", {-5, 3, 0})
                                    ->getComponent<ClassSeismaDisaster>();
    engine::Ref<GameObject> iconObj(icon->gameObject());
    frames(30);
    const Vec3 homeA = a->gameObject()->position(), homeB = b->gameObject()->position();
    tap(homeA); // nothing selected: nothing happens
    EXPECT_FALSE(a->isShaking());
    tap(iconObj->position());
    const Vec3 p = engine::Camera::main()->worldToScreenPoint(homeA);
    input->press(eng.time().frameCount + 1, {p.x, p.y});
    input->release(eng.time().frameCount + 3, {p.x, p.y});
    ASSERT_TRUE(until([&] { return a->isShaking(); }, 10));
    const uint64_t from = steps();
    float moved = 0, lineMoved = 0;
    const float lineY0 = a->lr->positions[0].y;
    ASSERT_TRUE(until(
        [&] {
            moved = std::max(moved, std::fabs(a->gameObject()->position().y - homeA.y));
            lineMoved = std::max(lineMoved, std::fabs(a->lr->positions[0].y - lineY0));
            return !a->isShaking();
        },
        600));
    EXPECT_NEAR(static_cast<double>(steps() - from), 278.0, 4.0);
    EXPECT_GT(moved, 0.005f);
    EXPECT_GT(lineMoved, 0.005f) << "the outline follows the piece";
    EXPECT_EQ(a->gameObject()->position(), homeA) << "back in its place";
    EXPECT_EQ(b->gameObject()->position(), homeB) << "the other piece never moved";
    frames(2);
    EXPECT_FALSE(iconObj) << "the earthquake is over";
}

TEST_F(Ground, ALandslideCancelsARunningQuake) {
    auto* quake = engine::instantiate("icons/iconEarthquake", {-5, 3, 0})
                      ->getComponent<ClassSeismaDisaster>();
    auto* land =
        engine::instantiate("icons/iconLandslide", {-4, 3, 0})->getComponent<ClassLandDisaster>();
    frames(30);
    const Vec3 home = a->gameObject()->position();
    tap(quake->gameObject()->position());
    tap(home);
    ASSERT_TRUE(a->isShaking());
    frames(10);
    // The knife has no picture without a renderer: aim it by hand.
    land->setActivate();
    land->curGround = b->gameObject();
    land->isNozhVisible = true;
    ASSERT_TRUE(ClassLandDisaster::cloneNozh);
    ClassLandDisaster::cloneNozh->setPosition({3, 1.5f, 0});
    ASSERT_TRUE(signInToLocalService(*this));
    EXPECT_FALSE(achievementMade(ClassAchievements::USE_LANDSLIDE));
    land->upGround(nullptr);
    ASSERT_TRUE(land->isStarted);
    EXPECT_TRUE(achievementMade(ClassAchievements::USE_LANDSLIDE));
    frames(3);
    EXPECT_FALSE(a->isShaking());
    EXPECT_EQ(a->gameObject()->position(), home);
}

TEST_F(Ground, ACutMakesTwoPiecesThatWithTheGapMakeTheWhole) {
    const float whole = width(a);
    const float areaWhole = whole * 1.0f;
    engine::Ref<GameObject> old(a->gameObject());
    cut(a, -2.5f, 0.2f);
    EXPECT_FALSE(old) << "the cut piece left";
    std::vector<ClassGround*> parts;
    for (auto* g : pieces())
        if (g != b && g->gameObject()->position().x < 0) parts.push_back(g);
    ASSERT_EQ(parts.size(), 2u);
    float area = 0;
    for (auto* g : parts)
        area += width(g) * 1.0f;
    EXPECT_NEAR(area + 0.4f, areaWhole, 1e-3f);
    std::sort(parts.begin(), parts.end(), [](auto* x, auto* y) {
        return x->gameObject()->position().x < y->gameObject()->position().x;
    });
    EXPECT_NEAR(width(parts[0]), 2.3f, 1e-3f);
    EXPECT_NEAR(width(parts[1]), 1.3f, 1e-3f);
    EXPECT_NEAR(parts[1]->deltaRectTextureX, 2.7f, 1e-3f) << "the picture continues";
    // A part is a piece of its own: cut it again.
    cut(parts[1], -1.5f, 0.1f);
    int n = 0;
    for (auto* g : pieces())
        if (g != b && g->gameObject()->position().x < 0) ++n;
    EXPECT_EQ(n, 3);
}

TEST_F(Ground, ACutAtTheEndMakesOnePartAndAStoneOverTheGapFalls) {
    GameObject* stone = engine::instantiate("objects/stone", {4.7f, 2.5f, 0});
    frames(60);
    const float restY = stone->position().y;
    ASSERT_NEAR(restY, 2.5f, 0.1f) << "resting on the piece";
    cut(b, 4.8f, 0.5f); // the right part would be 0.1 wide
    std::vector<ClassGround*> right;
    for (auto* g : pieces())
        if (g->gameObject()->position().x > 0) right.push_back(g);
    ASSERT_EQ(right.size(), 1u);
    EXPECT_NEAR(width(right[0]), 3.3f, 1e-3f) << "only the left part";
    frames(30);
    EXPECT_LT(stone->position().y, restY - 0.5f) << "nothing holds it up any more";
}

TEST_F(Valley, ACutThroughTheDipMakesTwoPartsThatShowThePictureWhereTheyLay) {
    ASSERT_NEAR(area(v), 6.0f, 1e-3f);
    engine::Ref<GameObject> old(v->gameObject());
    cut(v, 0.5f, 0.2f);
    EXPECT_FALSE(old) << "the cut piece left";
    const auto parts = low();
    ASSERT_EQ(parts.size(), 2u);
    // The gap takes 0.4 of the dip's floor, 1 tall.
    EXPECT_NEAR(area(parts[0]) + area(parts[1]) + 0.4f, 6.0f, 1e-3f);
    EXPECT_NEAR(parts[0]->centre().x, -0.85f, 1e-3f);
    EXPECT_NEAR(parts[1]->centre().x, 1.35f, 1e-3f);
    for (ClassGround* g : parts) {
        ASSERT_TRUE(g->polyCollider);
        EXPECT_TRUE(g->polyCollider->hasShape()) << g->polyCollider->error();
        // Each corner shows the spot of the valley's picture (4 x 2) that lay there.
        engine::MeshRenderer* m = g->pictureMesh.get();
        ASSERT_NE(m, nullptr);
        ASSERT_EQ(m->uvs.size(), m->vertices.size());
        EXPECT_GE(m->triangles.size(), 6u);
        for (size_t i = 0; i < m->vertices.size(); ++i) {
            const Vec2 w = g->gameObject()->transformPoint(m->vertices[i]);
            EXPECT_NEAR(m->uvs[i].x, (w.x + 2) / 4, 1e-4f);
            EXPECT_NEAR(m->uvs[i].y, (w.y + 3) / 2, 1e-4f);
        }
        // Its outline, closed, in the rock line layer.
        ASSERT_TRUE(g->lr);
        EXPECT_TRUE(g->lr->loop);
        EXPECT_EQ(g->lr->sortingLayer, "lineRock");
        EXPECT_EQ(g->lr->positions.size(), g->outlineFrame().size());
    }
    // The right part, an L, is a piece of its own: cut through its arm.
    cut(parts[1], 1.5f, 0.1f);
    const auto after = low();
    ASSERT_EQ(after.size(), 3u);
    float total = 0;
    for (auto* g : after)
        total += area(g);
    EXPECT_NEAR(total + 0.4f + 0.2f * 2, 6.0f, 1e-3f);
}

TEST_F(Valley, ACutThatMissesOrLeavesASliverChangesNothing) {
    struct Case {
        const char* name;
        float x, half;
    };
    for (Case c : {Case{"at the very edge", -1.8f, 0.2f}, Case{"past the end", 2.5f, 0.2f},
                   Case{"a sliver", -1.895f, 0.1f}}) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(v->createRazlom(c.x, c.half));
        frames(12);
        ASSERT_EQ(low().size(), 1u);
        EXPECT_EQ(low()[0], v);
        EXPECT_NEAR(area(v), 6.0f, 1e-3f);
    }
    // Through the icon: the refused cut keeps the landslide selected, the knife in hand.
    auto* land =
        engine::instantiate("icons/iconLandslide", {-4, 3, 0})->getComponent<ClassLandDisaster>();
    frames(30);
    land->setActivate();
    land->curGround = v->gameObject();
    land->isNozhVisible = true;
    ASSERT_TRUE(ClassLandDisaster::cloneNozh);
    ClassLandDisaster::cloneNozh->setPosition({-2.0f, -2, 0});
    land->upGround(nullptr);
    EXPECT_FALSE(land->isStarted);
    EXPECT_TRUE(land->isActivate);
    ClassLandDisaster::cloneNozh->setPosition({0.0f, -2, 0});
    land->upGround(nullptr);
    EXPECT_TRUE(land->isStarted);
}

TEST_F(Valley, ThePartsOfABoxPieceShowItsPictureContinuedAcrossTheGap) {
    ClassGround* f = piece({0, -0.2f, 0}); // 4 x 1: x -2..2, y -0.7..0.3
    frames(2);
    cut(f, 0.5f, 0.2f);
    std::vector<ClassGround*> parts;
    for (auto* g : pieces())
        if (std::fabs(g->gameObject()->position().y + 0.2f) < 0.01f) parts.push_back(g);
    ASSERT_EQ(parts.size(), 2u);
    for (ClassGround* g : parts) {
        engine::MeshRenderer* m = g->pictureMesh.get();
        ASSERT_NE(m, nullptr);
        ASSERT_EQ(m->uvs.size(), 4u);
        for (size_t i = 0; i < 4; ++i) {
            const Vec2 w = g->gameObject()->transformPoint(m->vertices[i]);
            EXPECT_NEAR(m->uvs[i].x, (w.x + 2) / 4, 1e-4f);
            EXPECT_NEAR(m->uvs[i].y, w.y + 0.7f, 1e-4f);
        }
    }
}

TEST_F(Valley, ATurnedPieceIsCutUprightInTheWorld) {
    v->gameObject()->setRotation(180); // an arch now, its dip facing down
    frames(1);
    cut(v, 0.5f, 0.2f);
    const auto parts = low();
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_NEAR(area(parts[0]) + area(parts[1]) + 0.4f, 6.0f, 1e-3f);
    EXPECT_NEAR(parts[0]->centre().x, -0.85f, 1e-3f);
    EXPECT_NEAR(parts[1]->centre().x, 1.35f, 1e-3f);
    for (ClassGround* g : parts) {
        EXPECT_NEAR(g->gameObject()->rotation(), 180.0f, 1e-3f);
        engine::MeshRenderer* m = g->pictureMesh.get();
        ASSERT_NE(m, nullptr);
        for (size_t i = 0; i < m->vertices.size(); ++i) {
            const Vec2 w = g->gameObject()->transformPoint(m->vertices[i]);
            EXPECT_NEAR(m->uvs[i].x, (2 - w.x) / 4, 1e-4f); // the picture turned with it
            EXPECT_NEAR(m->uvs[i].y, (-1 - w.y) / 2, 1e-4f);
        }
    }
}

// Every ground piece, in every look: its parts are made of its own template, so they keep its
// name, tag and static body, and show its own picture where they lay in it.
TEST_F(Ground, EveryPieceFallsApartIntoPartsOfItsOwnLookWithItsPictureContinued) {
    engine::Renderer::installOffscreen(eng, 320, 180, false);
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(fs::path(engine::Resources::instance().root()) /
                                                "templates/ground"))
        if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
    std::sort(names.begin(), names.end());
    ASSERT_GE(names.size(), 28u) << "seven shapes in four looks";
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        GameObject* o = engine::instantiate("ground/" + name, {0, -2, 0});
        ASSERT_NE(o, nullptr);
        auto* g = o->getComponent<ClassGround>();
        ASSERT_NE(g, nullptr);
        frames(2);
        EXPECT_EQ(o->tag(), "ground");
        EXPECT_EQ(g->ground.path, "ground/" + name) << "its parts are made of itself";
        ASSERT_EQ(g->pictureTexture.path, "ground/" + name);
        // The whole piece's box in the world: its picture spans it.
        Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
        for (Vec2 p : g->outlineFrame()) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        lo = lo + Vec2(0, -2);
        hi = hi + Vec2(0, -2);
        engine::Ref<GameObject> old(o);
        cut(g, 0.05f, 0.1f);
        EXPECT_FALSE(old) << "the cut piece left";
        const auto parts = low();
        ASSERT_EQ(parts.size(), 2u);
        for (ClassGround* p : parts) {
            GameObject* po = p->gameObject();
            EXPECT_EQ(po->name(), name);
            EXPECT_EQ(po->tag(), "ground");
            auto* rb = po->getComponent<engine::Rigidbody2D>();
            ASSERT_NE(rb, nullptr);
            EXPECT_EQ(rb->type(), engine::BodyType::Static);
            EXPECT_EQ(p->ground.path, "ground/" + name) << "a part cuts into parts of itself";
            engine::MeshRenderer* m = p->pictureMesh.get();
            ASSERT_NE(m, nullptr);
            EXPECT_EQ(m->texture.path, "ground/" + name);
            ASSERT_EQ(m->uvs.size(), m->vertices.size());
            EXPECT_FALSE(m->triangles.empty());
            for (size_t i = 0; i < m->vertices.size(); ++i) {
                const Vec2 w = po->transformPoint(m->vertices[i]);
                EXPECT_NEAR(m->uvs[i].x, (w.x - lo.x) / (hi.x - lo.x), 1e-4f);
                EXPECT_NEAR(m->uvs[i].y, (w.y - lo.y) / (hi.y - lo.y), 1e-4f);
            }
        }
        for (ClassGround* p : parts)
            engine::Engine::current().destroy(p->gameObject());
        frames(1);
    }
}

// A piece flipped in Tiled (a negative scale) is drawn mirrored; its parts, of positive scale,
// show the picture mirrored as it was, not the unflipped one.
TEST_F(Valley, ThePartsOfAMirroredPieceShowItsPictureMirrored) {
    struct Case {
        const char* piece;
        float halfW, halfH; // x -halfW..halfW, y -2-halfH..-2+halfH
        Vec3 scale;
    };
    v->gameObject()->setPosition({0, 3, 0}); // out of the way
    for (Case c : {Case{"ground/groundStepDesert", 2, 1, {-1, 1, 1}},
                   Case{"ground/groundSlopeSnow", 1, 0.5f, {-1, 1, 1}},
                   Case{"ground/groundFlatDusk", 2, 0.5f, {-1, 1, 1}},
                   Case{"ground/groundFlatDusk", 2, 0.5f, {1, -1, 1}}}) {
        SCOPED_TRACE(std::string(c.piece) + (c.scale.x < 0 ? " mirrored" : " upside down"));
        GameObject* o = engine::instantiate(c.piece, {0, -2, 0});
        o->setLocalScale(c.scale);
        frames(2);
        cut(o->getComponent<ClassGround>(), 0.5f, 0.2f);
        const auto parts = low();
        ASSERT_EQ(parts.size(), 2u);
        for (ClassGround* g : parts) {
            EXPECT_GT(g->gameObject()->lossyScale().y, 0) << "a part stands upright";
            engine::MeshRenderer* m = g->pictureMesh.get();
            ASSERT_NE(m, nullptr);
            ASSERT_EQ(m->uvs.size(), m->vertices.size());
            for (size_t i = 0; i < m->vertices.size(); ++i) {
                const Vec2 w = g->gameObject()->transformPoint(m->vertices[i]);
                const float u = (w.x + c.halfW) / (2 * c.halfW);
                const float t = (w.y + 2 + c.halfH) / (2 * c.halfH);
                EXPECT_NEAR(m->uvs[i].x, c.scale.x < 0 ? 1 - u : u, 1e-4f);
                EXPECT_NEAR(m->uvs[i].y, c.scale.y < 0 ? 1 - t : t, 1e-4f);
            }
        }
        for (ClassGround* g : parts)
            engine::Engine::current().destroy(g->gameObject());
        frames(1);
    }
}
