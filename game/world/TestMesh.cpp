#include "game/world/TestMesh.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "game/world/Triangulator.h"

using engine::Vec2;
using engine::Vec3;

namespace {
const engine::Color kLineColor{0.2f, 0.4f, 0.4f, 0.9f};
// Texture repeats per world unit of the fill.
constexpr float kUvScale = 0.3f;
// After the first rock has its shape, copies made later are taken as shaped.
constexpr float kStartDelay = 0.03f;
} // namespace

bool TestMesh::isStart = false;

TD_COMPONENT(TestMesh, engine::Component) {
    f.field("mat", &TestMesh::mat);
    f.field("width_Line", &TestMesh::width_Line);
    f.field("lineDelta", &TestMesh::lineDelta);
    f.field("isContinous", &TestMesh::isContinous);
}

TestMesh::TestMesh() {
    onMessage("setStart", [this] { setStart(); });
}

void TestMesh::start() {
    eC = engine::Ref<engine::EdgeCollider2D>(gameObject()->getComponent<engine::EdgeCollider2D>());
    // A rock already shaped (its edges gone) keeps what it has; one without edges has nothing
    // to draw.
    if (!eC) return;
    if (auto* rb = gameObject()->getComponent<engine::Rigidbody2D>()) {
        rb->collisionDetection = isContinous ? 1 : 0;
        rb->sleep();
    }
    vertices2D = eC->points;
    Triangulator tri(vertices2D);
    std::vector<int> triangles = tri.Triangulate();
    if (triangles.empty()) {
        // The content check refuses such outlines; one made at run time stays bare edges.
        spdlog::error("TestMesh on \"{}\": the outline cannot be filled: {}", gameObject()->name(),
                      tri.error());
        return;
    }
    makeLine();
    makeShape();
    auto* m = msh.get();
    m->triangles = std::move(triangles);
    invoke("setStart", kStartDelay);

    auto* poly = gameObject()->addComponent<engine::PolygonCollider2D>();
    poly->points = vertices2D;
    poly->offset = eC->offset;
    poly->density = eC->density;
    poly->friction = eC->friction;
    poly->bounciness = eC->bounciness;
    poly->sharedMaterial = eC->sharedMaterial;
    poly->isTrigger = eC->isTrigger;
    engine().destroy(eC.get());
    eC.reset();
}

void TestMesh::setStart() {
    isStart = true;
}

void TestMesh::makeLine() {
    engine::GameObject* line = engine().find(gameObject()->name() + "_line");
    engine::LineRenderer* r = line ? line->getComponent<engine::LineRenderer>() : nullptr;
    if (!r) {
        if (!line) line = engine().createObject(gameObject()->name() + "_line");
        r = line->addComponent<engine::LineRenderer>();
        r->texture = mat;
        r->startColor = r->endColor = kLineColor;
        r->sortingLayer = "lineRock";
    }
    r->startWidth = r->endWidth = width_Line;
    myLine = engine::Ref<engine::GameObject>(line);
    lr = engine::Ref<engine::LineRenderer>(r);

    verticesLines.clear();
    for (Vec2 v : vertices2D)
        verticesLines.push_back(Vec3(gameObject()->transformPoint(v + eC->offset), 0) + lineDelta);
    r->useWorldSpace = true;
    // The border closes on itself unless the outline already repeats its first point.
    r->loop =
        vertices2D.size() < 2 || Vec2::distance(vertices2D.front(), vertices2D.back()) > 1e-5f;
    r->setPositions(verticesLines);
}

void TestMesh::makeShape() {
    auto* m = gameObject()->getComponent<engine::MeshRenderer>();
    if (!m) m = gameObject()->addComponent<engine::MeshRenderer>();
    m->texture = mat;
    m->sortingLayer = "rock";
    m->vertices.clear();
    m->uvs.clear();
    // The renderer draws one copy of the texture, it does not repeat it: the tile is laid
    // from the outline's lower-left corner and shrunk where the rock is larger than one tile.
    Vec2 lo = vertices2D.front(), hi = vertices2D.front();
    for (Vec2 v : vertices2D) {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y)};
    }
    const float span = std::max(hi.x - lo.x, hi.y - lo.y) * kUvScale;
    const float fit = span > 1 ? kUvScale / span : kUvScale;
    for (Vec2 v : vertices2D) {
        m->vertices.push_back(v + eC->offset);
        m->uvs.push_back((v - lo) * fit);
    }
    filter = msh = engine::Ref<engine::MeshRenderer>(m);
}

void TestMesh::onDestroy() {
    isStart = false;
}
