#pragma once
// Emits short-lived sprites: a rate that may change while running, lifetime, start speed,
// size and colour (fading to the end colour), gravity. Simulated in game time.
#include <vector>

#include "engine/core/Fields.h"
#include "engine/render/Renderer.h"

namespace engine {

class ParticleEmitter : public Drawable {
public:
    float rate = 10;        // particles a second
    float lifetime = 1;     // seconds
    float startSpeed = 1;   // world units a second
    float startSize = 0.2f; // world units
    float endSize = -1;     // < 0: the start size
    Color startColor = Color::white();
    Color endColor{1, 1, 1, 0};
    Vec2 gravity{0, 0};      // world units / s^2
    float spreadAngle = 360; // degrees around the object's up direction
    int maxParticles = 1000;
    bool emitting = true;
    bool worldSpace = true;
    SpriteRef sprite; // a plain square when empty

    void emit(int count);
    void clear() { particles_.clear(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }

    void update() override;
    void draw(DrawContext& ctx) override;

private:
    struct Particle {
        Vec2 pos, vel;
        float age, life;
    };
    void spawn();
    std::vector<Particle> particles_;
    float debt_ = 0;
};

} // namespace engine
