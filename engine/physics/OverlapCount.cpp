#include "engine/physics/OverlapCount.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/content/ContentWarnings.h"
#include "engine/physics/detail/PhysicsImpl.h"

namespace engine {

namespace {

// Candidate pairs (bounding boxes that meet) tested at most, per pair asked for: shapes whose
// boxes cross without touching (a heap of long diagonal planks) cannot make the count slow.
constexpr size_t kTestsPerCountedPair = 16;

// Every piece is built in world space: the transforms handed to Box2D are the identity.
b2Transform world() {
    b2Transform t;
    t.SetIdentity();
    return t;
}

struct Piece {
    std::unique_ptr<b2Shape> shape; // world space
    const void* body;               // the Rigidbody2D, or the collider of a static body
    const GameObject* bodyObject;
    const GameObject* colliderObject;
    bool dynamic;
};

// A circle is measured as a 16-gon: close enough for depths of centimetres.
std::vector<Vec2> outlineOf(const b2Shape& shape) {
    std::vector<Vec2> out;
    switch (shape.GetType()) {
    case b2Shape::e_circle: {
        auto& c = static_cast<const b2CircleShape&>(shape);
        for (int i = 0; i < 16; ++i) {
            const float a = static_cast<float>(i) * 6.2831853f / 16;
            out.push_back({c.m_p.x + c.m_radius * std::cos(a), c.m_p.y + c.m_radius * std::sin(a)});
        }
        break;
    }
    case b2Shape::e_polygon: {
        auto& p = static_cast<const b2PolygonShape&>(shape);
        for (int i = 0; i < p.m_count; ++i)
            out.push_back({p.m_vertices[i].x, p.m_vertices[i].y});
        break;
    }
    case b2Shape::e_edge: {
        auto& e = static_cast<const b2EdgeShape&>(shape);
        out = {{e.m_vertex1.x, e.m_vertex1.y}, {e.m_vertex2.x, e.m_vertex2.y}};
        break;
    }
    default:
        break;
    }
    return out;
}

// Smallest overlap of the two outlines' projections over the edge normals of `a`.
float leastOverlapOnAxesOf(const std::vector<Vec2>& a, const std::vector<Vec2>& b) {
    float least = std::numeric_limits<float>::infinity();
    for (size_t i = 0; i < a.size(); ++i) {
        Vec2 e = a[(i + 1) % a.size()] - a[i];
        float len = std::hypot(e.x, e.y);
        if (len < 1e-6f) continue;
        Vec2 n{-e.y / len, e.x / len};
        float minA = std::numeric_limits<float>::infinity(), maxA = -minA;
        float minB = minA, maxB = -minA;
        for (auto p : a) {
            float d = p.x * n.x + p.y * n.y;
            minA = std::min(minA, d);
            maxA = std::max(maxA, d);
        }
        for (auto p : b) {
            float d = p.x * n.x + p.y * n.y;
            minB = std::min(minB, d);
            maxB = std::max(maxB, d);
        }
        least = std::min(least, std::min(maxA - minB, maxB - minA));
    }
    return least;
}

// The enabled Rigidbody2D the collider's body will be, at or above its object.
const Rigidbody2D* bodyAbove(const GameObject* o) {
    for (; o; o = o->parent())
        if (auto* rb = o->getComponent<Rigidbody2D>(); rb && rb->enabled()) return rb;
    return nullptr;
}

void addPieces(const Collider& c, std::vector<Piece>& out) {
    if (!c.enabled() || c.isTrigger || !c.checkShape().empty()) return; // refused elsewhere
    std::vector<ColliderShape> shapes;
    if (!c.localShapes(shapes).empty()) return;
    const GameObject* o = c.gameObject();
    const Rigidbody2D* rb = bodyAbove(o);
    const Vec3 s = o->lossyScale();
    const float radiusScale = std::max(std::fabs(s.x), std::fabs(s.y));
    for (auto& sh : shapes) {
        std::unique_ptr<b2Shape> shape;
        switch (sh.kind) {
        case ColliderShape::Kind::Circle: {
            auto circle = std::make_unique<b2CircleShape>();
            circle->m_p = detail::toB2(o->transformPoint(sh.center));
            circle->m_radius = sh.radius * radiusScale;
            shape = std::move(circle);
            break;
        }
        case ColliderShape::Kind::Polygon: {
            // The overlap test only reads the corners of a convex piece; Box2D's own set-up
            // (hull, normals, centroid) is left to the physics, which asserts on slivers.
            auto poly = std::make_unique<b2PolygonShape>();
            const int n =
                static_cast<int>(std::min<size_t>(sh.points.size(), b2_maxPolygonVertices));
            if (n < 3) continue;
            for (int i = 0; i < n; ++i)
                poly->m_vertices[i] = detail::toB2(o->transformPoint(sh.points[i]));
            poly->m_count = n;
            shape = std::move(poly);
            break;
        }
        case ColliderShape::Kind::Edge: {
            auto edge = std::make_unique<b2EdgeShape>();
            edge->SetTwoSided(detail::toB2(o->transformPoint(sh.points[0])),
                              detail::toB2(o->transformPoint(sh.points[1])));
            shape = std::move(edge);
            break;
        }
        }
        const void* body = rb ? static_cast<const void*>(rb) : static_cast<const void*>(&c);
        out.push_back({std::move(shape), body, rb ? rb->gameObject() : o, o,
                       rb && rb->type() == BodyType::Dynamic});
    }
}

void collect(const GameObject* o, std::vector<Piece>& out) {
    if (!o->activeSelf()) return;
    for (auto* c : o->getComponents<Collider>())
        addPieces(*c, out);
    for (auto* child : o->children())
        collect(child, out);
}

// Walks the candidates of one piece in the tree.
struct Query {
    const std::vector<Piece>& pieces;
    const b2DynamicTree& tree;
    size_t self = 0;
    size_t cap = 0;
    size_t testsLeft = 0;
    // With a depth, only pieces pressed deeper count, and each pair is kept in `deep`.
    float deeperThan = -std::numeric_limits<float>::infinity();
    std::vector<StartOverlap>* deep = nullptr;
    std::unordered_set<uint64_t> seen; // body pairs already counted
    std::unordered_map<const void*, uint32_t> bodyIds;
    StartOverlaps result;

    uint32_t idOf(const void* body) {
        return bodyIds.emplace(body, static_cast<uint32_t>(bodyIds.size())).first->second;
    }

    bool QueryCallback(int32 proxy) {
        const size_t other = reinterpret_cast<uintptr_t>(tree.GetUserData(proxy));
        const Piece& a = pieces[self];
        const Piece& b = pieces[other];
        // Each pair once: from its dynamic piece, and from the first of two dynamic ones.
        if (a.body == b.body || (b.dynamic && other < self)) return true;
        const uint32_t x = idOf(a.body), y = idOf(b.body);
        const uint64_t key = x < y ? (uint64_t(x) << 32 | y) : (uint64_t(y) << 32 | x);
        if (seen.count(key)) return true;
        if (testsLeft == 0) return false;
        --testsLeft;
        if (!b2TestOverlap(a.shape.get(), 0, b.shape.get(), 0, world(), world())) return true;
        if (deep) {
            const float depth = penetration(outlineOf(*a.shape), outlineOf(*b.shape));
            if (!(depth > deeperThan)) return true;
            deep->push_back({a.colliderObject, b.colliderObject, depth});
        }
        seen.insert(key);
        if (result.pairs++ == 0) {
            result.a = a.bodyObject;
            result.b = b.bodyObject;
        }
        if (result.pairs < cap) return true;
        result.capped = true;
        return false;
    }
};

const GameObject* rootOf(const GameObject* o) {
    while (o && o->parent())
        o = o->parent();
    return o;
}

// The scene error check: a scene whose start would freeze the game is refused.
void refuseCrowdedStart(const SceneUnderCheck& scene, ErrorList& errors) {
    const StartOverlaps found = countStartOverlaps(scene.roots, kOverlapCountCap);
    if (found.pairs <= kMaxStartOverlaps) return;
    auto named = [&](const GameObject* o) {
        const GameObject* r = rootOf(o);
        for (size_t i = 0; i < scene.roots.size(); ++i)
            if (scene.roots[i] == r)
                return "object " + std::to_string(scene.ids[i]) + " \"" + r->name() + "\"";
        return "\"" + o->name() + "\"";
    };
    errors.add(scene.file, (found.capped ? "at least " : "") + std::to_string(found.pairs) +
                               " pairs of bodies overlap at start; at most " +
                               std::to_string(kMaxStartOverlaps) +
                               " can be simulated (the first found: " + named(found.a) + " and " +
                               named(found.b) + "); spread the bodies out");
}

[[maybe_unused]] const bool registered = addSceneErrorCheck(&refuseCrowdedStart);

} // namespace

float penetration(const std::vector<Vec2>& a, const std::vector<Vec2>& b) {
    if (a.size() < 2 || b.size() < 2) return 0;
    return std::min(leastOverlapOnAxesOf(a, b), leastOverlapOnAxesOf(b, a));
}

namespace {

StartOverlaps findStartOverlaps(const std::vector<GameObject*>& roots, size_t cap, float deeperThan,
                                std::vector<StartOverlap>* deep) {
    std::vector<Piece> pieces;
    for (auto* r : roots)
        collect(r, pieces);
    b2DynamicTree tree;
    std::vector<b2AABB> boxes(pieces.size());
    for (size_t i = 0; i < pieces.size(); ++i) {
        pieces[i].shape->ComputeAABB(&boxes[i], world(), 0);
        tree.CreateProxy(boxes[i], reinterpret_cast<void*>(static_cast<uintptr_t>(i)));
    }
    Query q{pieces, tree};
    q.deeperThan = deeperThan;
    q.deep = deep;
    q.cap = std::max<size_t>(cap, 1);
    q.testsLeft = q.cap * kTestsPerCountedPair;
    for (size_t i = 0; i < pieces.size() && !q.result.capped && q.testsLeft > 0; ++i) {
        if (!pieces[i].dynamic) continue;
        q.self = i;
        tree.Query(&q, boxes[i]);
    }
    return q.result;
}

} // namespace

StartOverlaps countStartOverlaps(const std::vector<GameObject*>& roots, size_t cap) {
    return findStartOverlaps(roots, cap, -std::numeric_limits<float>::infinity(), nullptr);
}

std::vector<StartOverlap> deepStartOverlaps(const std::vector<GameObject*>& roots, float deeperThan,
                                            size_t cap) {
    std::vector<StartOverlap> out;
    findStartOverlaps(roots, cap, deeperThan, &out);
    return out;
}

} // namespace engine
