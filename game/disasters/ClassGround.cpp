#include "game/disasters/ClassGround.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Instantiate.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/NotificationCenter.h"

using engine::Color;
using engine::Vec2;
using engine::Vec3;

TD_COMPONENT(ClassGroundBase, ClassStaticObjects) {
    f.field("matLine", &ClassGroundBase::matLine);
}
TD_COMPONENT(ClassGroundSeisma, ClassGroundBase) {}
TD_COMPONENT(ClassGroundRazlom, ClassGroundSeisma) {
    f.field("ground", &ClassGroundRazlom::ground);
    f.field("deltaRectTextureX", &ClassGroundRazlom::deltaRectTextureX);
}
TD_COMPONENT(ClassGround, ClassGroundRazlom) {
    f.field("intensity", &ClassGround::intensity);
}

namespace {
const Color kLineColor{0.2f, 0.4f, 0.4f, 0.9f};
constexpr const char* kLineLayer = "lineRock";
// Quake: how far one step moves, in 1/curScale units, and the swing's turning points.
constexpr float kStepPos = 0.5f, kMaxPik = 1;
constexpr int kStartScale = 130, kMinScale = 30, kCoursScale = -6;

void post(std::string_view name, engine::GameObject* sender) {
    NotificationCenter::getI().postNotification(name, sender);
}
} // namespace

// --- outline -----------------------------------------------------------------------------

void ClassGroundBase::start() {
    ClassStaticObjects::start();
    boxCollider =
        engine::Ref<engine::BoxCollider2D>(gameObject()->getComponent<engine::BoxCollider2D>());
}

void ClassGroundBase::createLine() {
    auto& eng = engine::Engine::current();
    engine::GameObject* o = eng.createObject(gameObject()->name() + "_line");
    auto* l = o->addComponent<engine::LineRenderer>();
    l->texture = matLine;
    l->startColor = l->endColor = kLineColor;
    l->startWidth = l->endWidth = kLineWidth;
    l->sortingLayer = kLineLayer;
    myLine = o;
    lr = engine::Ref<engine::LineRenderer>(l);
    updateLine();
}

void ClassGroundBase::updateLine() {
    engine::LineRenderer* l = lr.get();
    engine::BoxCollider2D* box = boxCollider.get();
    if (!l || !box) return;
    // The collider's corners through the piece's transform, so a turned piece is outlined too.
    const Vec2 h = box->size * 0.5f, c = box->offset;
    const auto at = [&](float sx, float sy) {
        const Vec2 p = gameObject()->transformPoint(Vec2(c.x + sx * h.x, c.y + sy * h.y));
        return Vec3(p.x, p.y, 0);
    };
    l->setPositions({at(1, 1), at(1, -1), at(-1, -1), at(-1, 1), at(-1, -1), at(1, -1), at(1, 1)});
}

void ClassGroundBase::onDestroy() {
    // The outline goes with its piece.
    if (auto* l = myLine.get()) engine::Engine::current().destroy(l);
    ClassStaticObjects::onDestroy();
}

// --- earthquake --------------------------------------------------------------------------

void ClassGroundSeisma::createSeisma() {
    isStartSeisma = true;
    maxPik = kMaxPik;
    curPic = 0;
    stepPos = kStepPos;
    coursSwing = 1;
    coursScale = kCoursScale;
    startScale = kStartScale;
    minScale = kMinScale;
    curScale = kStartScale;
    startPos = gameObject()->position();
    // A moving body pushes what stands on it; a static one would only be teleported.
    if (auto* b = body.get()) {
        bodyTypeBefore = b->bodyType;
        b->setType(engine::BodyType::Kinematic);
    }
}

void ClassGroundSeisma::fixedUpdate() {
    ClassGroundBase::fixedUpdate();
    if (!isStartSeisma) return;
    makeSwing();
    updateLine();
}

void ClassGroundSeisma::makeSwing() {
    const float d = stepPos * static_cast<float>(coursSwing);
    const float dy = d / static_cast<float>(curScale);
    if (auto* b = body.get(); b && b->isKinematic()) {
        // Reaches (x, y + dy) over this step.
        b->velocity = Vec2(0, dy / engine::Engine::current().time().fixedDeltaTime);
    } else {
        Vec3 p = gameObject()->position();
        p.y += dy;
        gameObject()->setPosition(p);
    }
    curPic += d;
    if (std::fabs(curPic) >= std::fabs(maxPik)) {
        if (coursSwing == 1) {
            coursSwing = -1;
        } else {
            coursSwing = 1;
            curScale += coursScale;
        }
    }
    if (curScale < minScale && coursScale < 0) {
        coursScale = -coursScale;
        return;
    }
    if (curScale > startScale) cancelSeismaDisaster();
}

void ClassGroundSeisma::cancelSeismaDisaster() {
    if (auto* b = body.get()) {
        b->velocity = Vec2(0, 0);
        b->bodyType = bodyTypeBefore;
    }
    gameObject()->setPosition(startPos);
    isStartSeisma = false;
    updateLine();
    post(SEISMA_OVER, gameObject());
}

// --- landslide ---------------------------------------------------------------------------

void ClassGroundRazlom::start() {
    ClassGroundSeisma::start();
    idd = ++IDD;
    spriteRender =
        engine::Ref<engine::SpriteRenderer>(gameObject()->getComponent<engine::SpriteRenderer>());
    scaleKoord = 100;
    isStartRazlom = false;
    if (auto* box = boxCollider.get())
        groundHalfWidth = 0.5f * box->size.x * std::fabs(gameObject()->lossyScale().x);
    createLine();
}

float ClassGroundRazlom::halfHeight() const {
    const auto* box = boxCollider.get();
    return box ? 0.5f * box->size.y * std::fabs(gameObject()->lossyScale().y) : 0;
}

void ClassGroundRazlom::createRazlom(float nozhX, float nozhHalfWidth) {
    if (isStartRazlom) return;
    isStartRazlom = true;
    timeAction = 0;
    cutHalfGap = nozhHalfWidth;
    refForNewGround2 = nozhX - nozhHalfWidth;
    refForNewGround1 = nozhX + nozhHalfWidth;
}

void ClassGroundRazlom::fixedUpdate() {
    ClassGroundSeisma::fixedUpdate();
    if (!isStartRazlom) return;
    ++timeAction;
    if (timeAction == kStepMakeParts) makeNew2Grounds();
    if (timeAction == kStepDone) {
        isStartRazlom = false;
        post(CREATE_RAZLOM, gameObject());
        isLive = false;
    }
}

void ClassGroundRazlom::makeNew2Grounds() {
    const Color c = spriteRender ? spriteRender->color : Color::white();
    const float x = gameObject()->position().x;
    const float w =
        createNewPartGround_ByScale(x - groundHalfWidth, refForNewGround2, c, deltaRectTextureX);
    createNewPartGround_ByScale(refForNewGround1, x + groundHalfWidth, c, w + deltaRectTextureX);
    // The parts take over: this piece leaves the world at once so nothing rests on it.
    if (auto* box = boxCollider.get()) box->setEnabled(false);
    if (auto* r = spriteRender.get()) r->setEnabled(false);
    if (auto* l = lr.get()) l->setEnabled(false);
}

float ClassGroundRazlom::createNewPartGround_ByScale(float leftX, float rightX, Color c,
                                                     float deltaX) {
    const float half = (rightX - leftX) * 0.5f;
    if (half > kMinHalf && !ground.empty()) {
        const Vec3 p = gameObject()->position();
        engine::GameObject* g =
            engine::instantiate(ground, Vec3(leftX + half, p.y, 0), gameObject()->rotation());
        if (g) {
            const Vec3 sy = gameObject()->localScale();
            auto* box = g->getComponent<engine::BoxCollider2D>();
            const float templW = box && box->size.x > 0 ? box->size.x : 1;
            // As tall as this piece, as wide as the part.
            const float mineH = boxCollider ? boxCollider->size.y * sy.y : sy.y;
            const float templH = box && box->size.y > 0 ? box->size.y : 1;
            g->setLocalScale(Vec3(2 * half / templW, mineH / templH, 1));
            if (auto* r = g->getComponent<ClassGroundRazlom>()) r->deltaRectTextureX = deltaX;
            if (auto* sr = g->getComponent<engine::SpriteRenderer>()) sr->color = c;
        }
    }
    return 2 * half + 2 * cutHalfGap;
}

// --- pointer -----------------------------------------------------------------------------

void ClassGround::onMouseDown() {
    post(MOUSE_DOWN, gameObject());
}
void ClassGround::onMouseUp() {
    post(MOUSE_UP, gameObject());
}
void ClassGround::onMouseEnter() {
    post(MOUSE_ENTER, gameObject());
}
void ClassGround::onMouseExit() {
    post(MOUSE_EXIT, gameObject());
}
void ClassGround::onMouseOver() {
    post(MOUSE_OVER, gameObject());
}
