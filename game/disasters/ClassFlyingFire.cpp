/*
 * Carries the meteor from its fall to its removal. While it falls, fixedUpdate() only makes the
 * picture flicker; the first trigger contact calls makeBlow(), which places the blast, takes the
 * physics away and starts two routines side by side. One fades the picture, the other thins out
 * the particles and, being the longer, ends the object's life.
 */
#include "game/disasters/ClassFlyingFire.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/content/Instantiate.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "game/text_sound/Sound.h"

TD_COMPONENT(ClassFlyingFire, ClassDynamicObjects) {
    f.field("fireBlow", &ClassFlyingFire::fireBlow);
    f.field("particleYelow", &ClassFlyingFire::particleYelow);
    f.field("particleBlack", &ClassFlyingFire::particleBlack);
    f.field("sr", &ClassFlyingFire::sr);
    f.field("soundMeteor", &ClassFlyingFire::soundMeteor);
    f.field("soundFireBlow", &ClassFlyingFire::soundFireBlow);
}

void ClassFlyingFire::start() {
    ClassDynamicObjects::start();
    audioSours = gameObject()->addComponent<engine::AudioSource>();
    Sound::Play(audioSours.get(), soundMeteor, 1, false, false, true);
}

void ClassFlyingFire::fixedUpdate() {
    ClassDynamicObjects::fixedUpdate();
    if (isStartBlow) return;
    // Mirroring the picture every step makes the burning rock flicker.
    if (auto* s = sr.get()) {
        engine::GameObject* o = s->gameObject();
        engine::Vec3 sc = o->localScale();
        sc.x = -sc.x;
        o->setLocalScale(sc);
    }
}

// Several contacts can arrive before the collider is gone; the flag lets only the first make a
// blast.
void ClassFlyingFire::onTriggerEnter(engine::Collider&) {
    if (isColliderHappen) return;
    isColliderHappen = true;
    makeBlow();
}

void ClassFlyingFire::makeBlow() {
    isStartBlow = true;
    engine::GameObject* o = gameObject();
    engine::instantiate(fireBlow, o->position(), 0);
    // It stops where it hit and touches nothing more.
    if (auto* c = o->getComponent<engine::CircleCollider2D>()) engine().destroy(c);
    // Without the body gravity no longer moves the rock, and the base's reference to it is cleared
    // as well.
    if (auto* b = o->getComponent<engine::Rigidbody2D>()) engine().destroy(b);
    body.reset();
    if (auto* a = audioSours.get()) a->stop();
    Sound::Play(audioSours.get(), soundFireBlow, 1, false, false, true);
    startRoutine(actionHideParticle());
    startRoutine(actionHideRender());
}

// Fades the picture in about 20 steps of 0.05. The renderer is fetched anew after each wait, since
// it may have gone in the meantime.
engine::Routine ClassFlyingFire::actionHideRender() {
    engine::SpriteRenderer* s = sr.get();
    if (!s) co_return;
    float a = 1;
    s->color.a = a;
    for (;;) {
        co_await engine::wait::fixedStep();
        a -= kFadeStep;
        if (a <= 0) break;
        if (auto* r = sr.get()) r->color.a = a;
    }
    if (auto* r = sr.get()) r->color.a = 0;
}

// Lowers both rates by 2 a step until the smaller one runs out: rates of 30 and 20 take 10 steps,
// and the remaining 10 of the first is then cut to 0. If either emitter is missing its rate counts
// as 0, so the loop is skipped and the other stops at once.
engine::Routine ClassFlyingFire::actionHideParticle() {
    curRateYelow = particleYelow ? particleYelow->rate : 0;
    curRateBlack = particleBlack ? particleBlack->rate : 0;
    while (curRateYelow > 0 && curRateBlack > 0) {
        curRateYelow -= kRateStep;
        curRateBlack -= kRateStep;
        if (auto* p = particleYelow.get()) p->rate = std::max(0.0f, curRateYelow);
        if (auto* p = particleBlack.get()) p->rate = std::max(0.0f, curRateBlack);
        co_await engine::wait::fixedStep();
    }
    // Whichever trail outlasted the other stops now.
    for (auto* p : {particleYelow.get(), particleBlack.get()})
        if (p) p->rate = 0;
    // The last particles fade before the rock goes.
    curRateBlack = 0;
    // curRateBlack now serves as a step counter: 39 waits, then the 40th count ends the loop.
    while (++curRateBlack < kStepsBeforeRemove)
        co_await engine::wait::fixedStep();
    isLive = false;
}
