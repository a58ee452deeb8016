#pragma once
// A world of the engine copied body by body, fixture by fixture and joint by joint into a bare
// Box2D world, as Box2D would hold them made by hand: the fair baseline of the level benches.
//   b2World world(source.GetGravity());
//   std::vector<b2Body*> dynamic;
//   bench::copyWorld(source, world, dynamic);
#include <box2d/box2d.h>

#include <utility>
#include <vector>

namespace bench {

inline b2Shape* copyShape(const b2Shape* s, b2PolygonShape& poly, b2CircleShape& circle,
                          b2EdgeShape& edge, b2ChainShape& chain) {
    switch (s->GetType()) {
    case b2Shape::e_polygon:
        return &(poly = *static_cast<const b2PolygonShape*>(s));
    case b2Shape::e_circle:
        return &(circle = *static_cast<const b2CircleShape*>(s));
    case b2Shape::e_edge:
        return &(edge = *static_cast<const b2EdgeShape*>(s));
    default: {
        auto* c = static_cast<const b2ChainShape*>(s);
        chain.Clear();
        chain.CreateChain(c->m_vertices, c->m_count, c->m_prevVertex, c->m_nextVertex);
        return &chain;
    }
    }
}

// Every body, fixture, mass and joint of `from` as Box2D would hold them made by hand.
// `map` receives each body of `from` with its copy.
inline void copyWorld(b2World& from, b2World& to, std::vector<b2Body*>& dynamic,
                      std::vector<std::pair<b2Body*, b2Body*>>& map) {
    for (b2Body* b = from.GetBodyList(); b; b = b->GetNext()) {
        b2BodyDef bd;
        bd.type = b->GetType();
        bd.position = b->GetPosition();
        bd.angle = b->GetAngle();
        bd.linearVelocity = b->GetLinearVelocity();
        bd.angularVelocity = b->GetAngularVelocity();
        bd.linearDamping = b->GetLinearDamping();
        bd.angularDamping = b->GetAngularDamping();
        bd.gravityScale = b->GetGravityScale();
        bd.fixedRotation = b->IsFixedRotation();
        bd.bullet = b->IsBullet();
        b2Body* copy = to.CreateBody(&bd);
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            b2PolygonShape poly;
            b2CircleShape circle;
            b2EdgeShape edge;
            b2ChainShape chain;
            b2FixtureDef fd;
            fd.shape = copyShape(f->GetShape(), poly, circle, edge, chain);
            fd.density = f->GetDensity();
            fd.friction = f->GetFriction();
            fd.restitution = f->GetRestitution();
            fd.isSensor = f->IsSensor();
            fd.filter = f->GetFilterData();
            copy->CreateFixture(&fd);
        }
        b2MassData md;
        b->GetMassData(&md);
        if (bd.type == b2_dynamicBody) copy->SetMassData(&md);
        if (bd.type == b2_dynamicBody) dynamic.push_back(copy);
        map.emplace_back(b, copy);
    }
    auto mapped = [&](b2Body* b) {
        for (auto& [a, c] : map)
            if (a == b) return c;
        return static_cast<b2Body*>(nullptr);
    };
    for (b2Joint* j = from.GetJointList(); j; j = j->GetNext()) {
        b2Body* a = mapped(j->GetBodyA());
        b2Body* b = mapped(j->GetBodyB());
        if (j->GetType() == e_revoluteJoint) {
            b2RevoluteJointDef jd;
            jd.Initialize(a, b, j->GetAnchorA());
            jd.collideConnected = j->GetCollideConnected();
            to.CreateJoint(&jd);
        } else if (j->GetType() == e_weldJoint) {
            b2WeldJointDef jd;
            jd.Initialize(a, b, j->GetAnchorA());
            jd.collideConnected = j->GetCollideConnected();
            to.CreateJoint(&jd);
        }
    }
}

inline void copyWorld(b2World& from, b2World& to, std::vector<b2Body*>& dynamic) {
    std::vector<std::pair<b2Body*, b2Body*>> map;
    copyWorld(from, to, dynamic, map);
}

} // namespace bench
