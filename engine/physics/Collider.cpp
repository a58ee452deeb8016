#include "engine/physics/Collider.h"

#include <cmath>

#include "engine/core/Fields.h"
#include "engine/physics/Polygon.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/ShapeCheck.h"
#include "engine/physics/detail/PhysicsImpl.h"

namespace engine {

// Once this has run, sharedMaterial is set, so friction and bounciness no longer count. Don't hold
// on to the reference: if another collider comes to share this material, the next call makes a new
// copy.
PhysicsMaterial2D& Collider::privateMaterial() {
    // A fresh copy the first time, so the colliders sharing the old one keep it as it was.
    if (!sharedMaterial || sharedMaterial.use_count() > 1)
        sharedMaterial = std::make_shared<PhysicsMaterial2D>(material());
    return *sharedMaterial;
}

void Collider::setLink(detail::BodyLink* link) {
    link_ = link;
    rb_ = link ? link->rb : nullptr;
    bodyObject_ = link && link->obj != gameObject() ? link->obj : nullptr;
    // The cached listeners of the body's object may belong to the previous body. The list for the
    // collider's own object does not depend on the link and stays.
    listeners_[1].obj = nullptr;
}

// Box2D's edge shapes contain no point, so an EdgeCollider2D answers false everywhere.
bool Collider::overlapPoint(Vec2 world) const {
    if (!link_) return false;
    detail::catchUp(gameObject());
    for (b2Fixture* f : fixtures_)
        if (f->TestPoint(detail::toB2(world))) return true;
    return false;
}

// Unlike overlapPoint() this does not call catchUp(), so the outlines follow the transform the
// Box2D body has at the moment. Edge fixtures add nothing to the result.
std::vector<std::vector<Vec2>> Collider::worldPolygons(int circleSides) const {
    std::vector<std::vector<Vec2>> out;
    if (!link_) return out;
    for (const b2Fixture* f : fixtures_) {
        const b2Transform& xf = f->GetBody()->GetTransform();
        std::vector<Vec2> poly;
        if (f->GetType() == b2Shape::e_polygon) {
            const auto* p = static_cast<const b2PolygonShape*>(f->GetShape());
            for (int i = 0; i < p->m_count; ++i)
                poly.push_back(detail::fromB2(b2Mul(xf, p->m_vertices[i])));
        } else if (f->GetType() == b2Shape::e_circle) {
            const auto* c = static_cast<const b2CircleShape*>(f->GetShape());
            const b2Vec2 mid = b2Mul(xf, c->m_p);
            // The corners lie on the circle, so the polygon is a little smaller: 16 sides cover
            // about 97.4 % of the disc. A b2Transform holds no scale, so m_radius is used as it
            // is.
            for (int i = 0; i < circleSides; ++i) {
                const float a = 6.2831853f * static_cast<float>(i) / circleSides;
                poly.push_back(detail::fromB2(mid) + Vec2(std::cos(a), std::sin(a)) * c->m_radius);
            }
        }
        if (!poly.empty()) out.push_back(std::move(poly));
    }
    return out;
}

std::string Collider::where() const {
    const std::string& t = typeName();
    return (t.empty() ? std::string("collider") : t) + " on \"" + gameObject()->name() + "\"";
}

std::string Collider::makeShapes(std::vector<ColliderShape>& out) const {
    std::string err = outline(out);
    if (!err.empty()) return err;
    // The body's frame: where the linked body is, else the nearest body above (as the
    // physics will link it), else this object's own static body.
    const GameObject* bodyObj = link_ ? link_->obj : nullptr;
    const Rigidbody2D* rb = link_ ? rb_ : nullptr;
    // The walk starts at the object itself and stops at the first enabled Rigidbody2D, passing
    // over disabled ones.
    for (const GameObject* o = gameObject(); !bodyObj && o; o = o->parent())
        if (auto* r = o->getComponent<Rigidbody2D>(); r && r->enabled()) bodyObj = o, rb = r;
    if (!bodyObj) bodyObj = gameObject();
    Vec3 origin = bodyObj->position();
    Vec3 s = gameObject()->lossyScale();
    shapecheck::Body body;
    // Only the body's position is taken off, so the points keep the world's axes. The lambda holds
    // origin by reference and must not outlive this call.
    body.toBody = [&](Vec2 local) {
        return gameObject()->transformPoint(local) - Vec2(origin.x, origin.y);
    };
    // The larger axis counts, without its sign: a scale of (-2, 1) gives 2.
    body.radiusScale = std::max(std::fabs(s.x), std::fabs(s.y));
    body.density = density;
    body.massMatters = rb && rb->type() == BodyType::Dynamic;
    return shapecheck::check(out, body);
}

std::string Collider::checkShape() const {
    std::vector<ColliderShape> shapes;
    std::string err = makeShapes(shapes);
    return err.empty() ? err : where() + ": " + err;
}

void Collider::refresh() {
    auto* p = Physics2D::find(engine());
    if (!p || !link_) return;
    p->impl().buildFixtures(this);
    p->impl().flushIdle();
}

void Collider::onEnable() {
    auto& im = Physics2D::of(engine()).impl();
    // The serial is given at the first enable and kept through later ones; 0 means none yet. It
    // and registered_ are set before attach() runs, so that attach() sees them.
    if (!serial_) serial_ = im.nextSerial++;
    registered_ = true;
    im.attach(this);
    im.flushIdle();
}

// find() can give null, so disabling and destroying also work on an engine that has no physics.
void Collider::onDisable() {
    registered_ = false;
    if (auto* p = Physics2D::find(engine())) {
        p->impl().park(this);
        p->impl().flushIdle();
    }
}

void Collider::onDestroy() {
    registered_ = false;
    if (auto* p = Physics2D::find(engine())) {
        p->impl().detach(this);
        p->impl().forget(this);
    }
}

std::string BoxCollider2D::outline(std::vector<ColliderShape>& out) const {
    // Written as !(x > 0) so that NaN is refused too, as with the circle's radius below.
    if (!(size.x > 0 && size.y > 0))
        return "size must be positive, got " + std::to_string(size.x) + " x " +
               std::to_string(size.y);
    Vec2 h = size * 0.5f;
    out.push_back({ColliderShape::Kind::Polygon,
                   {offset + Vec2(-h.x, -h.y), offset + Vec2(h.x, -h.y), offset + Vec2(h.x, h.y),
                    offset + Vec2(-h.x, h.y)},
                   {},
                   0});
    return {};
}

std::string CircleCollider2D::outline(std::vector<ColliderShape>& out) const {
    if (!(radius > 0)) return "radius must be positive, got " + std::to_string(radius);
    out.push_back({ColliderShape::Kind::Circle, {}, offset, radius});
    return {};
}

std::string PolygonCollider2D::outline(std::vector<ColliderShape>& out) const {
    std::vector<Vec2> moved;
    moved.reserve(points.size());
    for (Vec2 p : points)
        moved.push_back(p + offset);
    std::vector<std::vector<Vec2>> pieces;
    // Box2D limits the corners of one polygon, so that limit is passed to the split. If it fails,
    // out is left untouched.
    std::string err = polygon::decompose(moved, b2_maxPolygonVertices, pieces);
    if (!err.empty()) return err;
    for (auto& piece : pieces)
        out.push_back({ColliderShape::Kind::Polygon, piece, {}, 0});
    return {};
}

std::string EdgeCollider2D::outline(std::vector<ColliderShape>& out) const {
    int distinct = 0;
    for (size_t i = 0; i < points.size(); ++i)
        if (i == 0 || Vec2::distance(points[i], points[i - 1]) > 1e-5f) ++distinct;
    if (distinct < 2) return "needs at least 2 distinct points, got " + std::to_string(distinct);
    std::vector<Vec2> pts = points;
    if (closed) {
        std::vector<std::vector<Vec2>> pieces;
        // The split serves only as a test and its pieces are thrown away. The offset is left out
        // because moving an outline does not change whether it is valid.
        if (std::string err = polygon::decompose(points, b2_maxPolygonVertices, pieces);
            !err.empty())
            return "closed outline: " + err;
        pts.push_back(points.front());
    }
    // A closed triangle has 4 entries in pts and gives 3 segments. Steps of 1e-5 or less give
    // none, so no zero-length edge is passed on.
    for (size_t i = 0; i + 1 < pts.size(); ++i)
        if (Vec2::distance(pts[i], pts[i + 1]) > 1e-5f)
            out.push_back(
                {ColliderShape::Kind::Edge, {pts[i] + offset, pts[i + 1] + offset}, {}, 0});
    return {};
}

// The concrete colliders below name Collider as their base and list only what they add, so a field
// common to them all belongs here. sharedMaterial is not in the list.
TD_COMPONENT(Collider, Component) {
    f.field("isTrigger", &Collider::isTrigger)
        .field("density", &Collider::density)
        .field("friction", &Collider::friction)
        .field("bounciness", &Collider::bounciness)
        .field("offset", &Collider::offset);
}
TD_COMPONENT(BoxCollider2D, Collider) {
    f.field("size", &BoxCollider2D::size);
}
TD_COMPONENT(CircleCollider2D, Collider) {
    f.field("radius", &CircleCollider2D::radius);
}
TD_COMPONENT(PolygonCollider2D, Collider) {
    f.field("points", &PolygonCollider2D::points);
}
TD_COMPONENT(EdgeCollider2D, Collider) {
    f.field("points", &EdgeCollider2D::points).field("closed", &EdgeCollider2D::closed);
}

} // namespace engine
