/*
 * Draws particles and world text into an offscreen scene, then checks particle counts and the
 * colours read back. Time moves only through runFrames with a fixed step, so the counts can be
 * worked out exactly.
 */
#include <gtest/gtest.h>

#include "engine/render/ParticleEmitter.h"
#include "engine/render/TextRenderer.h"
#include "support/Presentation.h"

using namespace engine;

namespace {

TEST(Particles, RateChangesWhileRunningAndParticlesLiveTheirLifetime) {
    testing_support::OffscreenScene s;
    auto* p = s.eng.createObject("fx")->addComponent<ParticleEmitter>();
    p->rate = 10;
    p->lifetime = 1;
    p->startSpeed = 0;
    p->gravity = {0, -2};
    p->startColor = {1, 0, 0, 1};
    p->endColor = {1, 0, 0, 1};
    p->startSize = 0.5f;
    // Five frames of 0.1 s make 0.5 s, which at 10 a second gives five particles.
    s.eng.runFrames(5, 0.1f);
    EXPECT_EQ(p->particleCount(), 5);
    p->rate = 40;
    s.eng.runFrames(5, 0.1f);
    // 0.5 s at 40 a second came in; the first five are still inside their second.
    EXPECT_EQ(p->particleCount(), 5 + 20);
    s.eng.runFrames(2, 0.1f);
    EXPECT_EQ(p->particleCount(), 25 - 2 + 8); // the two oldest went
    p->emitting = false;
    // 1.2 s without emission outlasts the 1 s lifetime, so even the newest particle is gone.
    s.eng.runFrames(12, 0.1f);
    EXPECT_EQ(p->particleCount(), 0);
    p->emit(3);
    EXPECT_EQ(p->particleCount(), 3);
    // Gravity pulls them down from the emitter.
    s.eng.runFrames(5, 0.1f);
    // With no start speed, 0.5 s under gravity 2 is a drop of about 0.25.
    EXPECT_GT(s.at({0, -0.4f}).r, 0.9f);
    EXPECT_LT(s.at({0, 0.4f}).r, 0.1f);
}

TEST(WorldText, DrawsGlyphsAroundItsObject) {
    testing_support::OffscreenScene s(400, 200);
    auto* t = s.eng.createObject("label")->addComponent<TextRenderer>();
    t->text = "HHHH";
    t->fontSize = 40;
    t->characterSize = 0.05f; // two units high
    t->color = {0, 1, 0, 1};
    s.renderer->drawFrame();
    int lit = 0;
    for (int x = 150; x < 250; ++x)
        if (s.renderer->pixel(x, 100).g > 0.5f) ++lit;
    EXPECT_GT(lit, 10);
    EXPECT_LT(s.renderer->pixel(20, 100).g, 0.1f);
}

} // namespace
