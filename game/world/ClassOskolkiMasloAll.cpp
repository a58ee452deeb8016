/*
 * Throws the children of a fragment root apart once and removes the root when it has no children
 * left. The burst happens in the first update, so setData has to be called before then to have an
 * effect. For each child it sets the colour, a common starting velocity, a random spin and a push
 * along its own direction of the fan.
 */
#include "game/world/ClassOskolkiMasloAll.h"

#include <cmath>
#include <numbers>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/ClassBaseGameObject.h"

using engine::GameObject;
using engine::Vec2;

TD_COMPONENT(ClassOskolkiMasloAll, Component) {
    f.field("rangeImp", &ClassOskolkiMasloAll::rangeImp);
    f.field("rangeRot", &ClassOskolkiMasloAll::rangeRot);
    f.field("matColor", &ClassOskolkiMasloAll::matColor);
    f.field("velocity", &ClassOskolkiMasloAll::velocity);
    f.field("soundMaslo", &ClassOskolkiMasloAll::soundMaslo);
    f.field("isStartImpuls", &ClassOskolkiMasloAll::isStartImpuls);
}

void ClassOskolkiMasloAll::setData(Vec2 rangeImp_, Vec2 rangeRot_, engine::Color matColor_,
                                   Vec2 velocity_) {
    rangeImp = rangeImp_;
    rangeRot = rangeRot_;
    matColor = matColor_;
    velocity = velocity_;
}

std::vector<Vec2> ClassOskolkiMasloAll::directions(int n) {
    std::vector<Vec2> out;
    if (n <= 0) return out;
    const int h = n / 2;
    out.reserve(static_cast<size_t>(n));
    // Handed out from the middle of the fan: k = h, ..., n-1, then 0, ..., h-1.
    for (int i = 0; i < n; ++i) {
        const int k = (h + i) % n;
        // The angles span half a turn in n steps. For n = 4 the order is k = 2, 3, 0, 1, giving
        // about (0.3, 5), (3.7, 3.3), (-5, 0.3) and (-3.3, 3.7), so the first child flies almost
        // straight up.
        const double theta = k * 2 * std::numbers::pi / (2.0 * n) + 3.2;
        out.emplace_back(static_cast<float>(5 * std::cos(theta)),
                         static_cast<float>(-5 * std::sin(theta)));
    }
    return out;
}

void ClassOskolkiMasloAll::update() {
    if (!isStartImpuls) {
        // The flag is also a loaded field: a root that starts with it true skips the burst but is
        // still removed when empty.
        isStartImpuls = true;
        burst();
    }
    if (gameObject()->childCount() == 0) engine().destroy(gameObject());
}

void ClassOskolkiMasloAll::burst() {
    if (!soundMaslo.empty()) {
        auto* src = gameObject()->addComponent<engine::AudioSource>();
        audioSours = engine::Ref<engine::AudioSource>(src);
        src->loop = false;
        src->playOneShot(soundMaslo, 0.5f);
    }
    const std::vector<GameObject*> kids = gameObject()->children();
    const std::vector<Vec2> dirs = directions(static_cast<int>(kids.size()));
    engine::Random& rnd = engine().random();
    for (size_t i = 0; i < kids.size(); ++i) {
        GameObject* kid = kids[i];
        engine::SpriteRenderer* r = nullptr;
        // The renderer held by the game object component comes first, and one found directly on
        // the child is the fallback.
        if (auto* b = kid->getComponent<ClassBaseGameObject>()) r = b->render.get();
        if (!r) r = kid->getComponent<engine::SpriteRenderer>();
        if (r) r->color = matColor;
        auto* rb = kid->getComponent<engine::Rigidbody2D>();
        // A child without a body is coloured but not pushed; its direction is left unused, since
        // directions go by child index.
        if (!rb) continue;
        rb->wakeUp();
        rb->velocity = velocity;
        const float torque = rnd.range(rangeRot.x, rangeRot.y);
        rb->addTorque(rnd.range(1, 9) < 6 ? torque : -torque, engine::ForceMode2D::Force);
        // Added on top of the common velocity. Directions have length 5 and the mass cancels out,
        // so a roll of 2 from rangeImp changes the speed by 5 * 2 * 0.8 = 8 for light and heavy
        // fragments alike.
        rb->addForce(dirs[i] * rb->mass * rnd.range(rangeImp.x, rangeImp.y) * 0.8f,
                     engine::ForceMode2D::Impulse);
        rb->angularDrag = 1.2f;
    }
}
