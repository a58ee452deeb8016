#include "game/disasters/ClassGround.h"

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

#include "engine/content/Instantiate.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Polygon.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/NotificationCenter.h"
#include "game/world/Triangulator.h"

using engine::Color;
using engine::Vec2;
using engine::Vec3;

TD_COMPONENT(ClassGroundBase, ClassStaticObjects) {
    f.field("matLine", &ClassGroundBase::matLine);
}
TD_COMPONENT(ClassGroundSeisma, ClassGroundBase) {}
TD_COMPONENT(ClassGroundRazlom, ClassGroundSeisma) {
    // With no template here a cut still switches the piece off, but no parts take its place.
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

// Gives zero bounds for an empty list, so a piece without a collider gets zero width and height.
void boundsOf(const std::vector<Vec2>& pts, Vec2& lo, Vec2& hi) {
    lo = hi = pts.empty() ? Vec2{} : pts.front();
    for (Vec2 p : pts) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
}
} // namespace

// --- outline -----------------------------------------------------------------------------

void ClassGroundBase::start() {
    ClassStaticObjects::start();
    // A box wins over a polygon, which is looked up only when there is no box. Later code takes a
    // null boxCollider to mean a polygon piece.
    boxCollider =
        engine::Ref<engine::BoxCollider2D>(gameObject()->getComponent<engine::BoxCollider2D>());
    if (!boxCollider)
        polyCollider = engine::Ref<engine::PolygonCollider2D>(
            gameObject()->getComponent<engine::PolygonCollider2D>());
}

// Box corners are listed from the lower left, counter-clockwise. With neither collider the list is
// empty, which callers must accept.
std::vector<Vec2> ClassGroundBase::outlineLocal() const {
    if (const auto* box = boxCollider.get()) {
        const Vec2 h = box->size * 0.5f, c = box->offset;
        return {{c.x - h.x, c.y - h.y},
                {c.x + h.x, c.y - h.y},
                {c.x + h.x, c.y + h.y},
                {c.x - h.x, c.y + h.y}};
    }
    std::vector<Vec2> pts;
    if (const auto* poly = polyCollider.get()) {
        for (Vec2 p : poly->points)
            pts.push_back(p + poly->offset);
        // A negative signed area means the points run clockwise, so they are turned round to keep
        // the promised winding.
        if (engine::polygon::signedArea(pts) < 0) std::reverse(pts.begin(), pts.end());
    }
    return pts;
}

void ClassGroundBase::createLine() {
    auto& eng = engine::Engine::current();
    // The line is an object of its own, not a component of the piece, so it has to be switched off
    // and destroyed separately.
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

// The points are stored in world space, so this has to run again whenever the piece moves. Does
// nothing until createLine() has made the line.
void ClassGroundBase::updateLine() {
    engine::LineRenderer* l = lr.get();
    if (!l) return;
    engine::BoxCollider2D* box = boxCollider.get();
    if (!box) {
        // A polygon piece: its outline, closed.
        std::vector<Vec3> pts;
        for (Vec2 p : outlineLocal()) {
            const Vec2 w = gameObject()->transformPoint(p);
            pts.push_back(Vec3(w.x, w.y, 0));
        }
        l->loop = true;
        l->setPositions(std::move(pts));
        return;
    }
    // The collider's corners through the piece's transform, so a turned piece is outlined too.
    const Vec2 h = box->size * 0.5f, c = box->offset;
    const auto at = [&](float sx, float sy) {
        const Vec2 p = gameObject()->transformPoint(Vec2(c.x + sx * h.x, c.y + sy * h.y));
        return Vec3(p.x, p.y, 0);
    };
    // The path goes down the right side, along the bottom, up the left side and back the same way,
    // so the top edge gets no line.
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
    // Starting from the middle with an upward course, the first rise takes two steps (0.5, 1);
    // each later sweep between 1 and -1 takes four.
    curPic = 0;
    coursSwing = 1;
    coursScale = kCoursScale;
    curScale = kStartScale;
    startPos = gameObject()->position();
    // A moving body pushes what stands on it; a static one would only be teleported.
    if (auto* b = body.get()) {
        // The old type is kept because cancelSeismaDisaster() has to give it back.
        bodyTypeBefore = b->bodyType;
        b->setType(engine::BodyType::Kinematic);
    }
}

void ClassGroundSeisma::fixedUpdate() {
    ClassGroundBase::fixedUpdate();
    // The base step above runs whether or not a quake is on; only the swing and the redrawn
    // outline depend on the flag.
    if (!isStartSeisma) return;
    makeSwing();
    updateLine();
}

// Moves the piece one step and works out the next. curPic counts the swing in unscaled units, so
// the turning points stay at 1 and -1 while the real travel varies with curScale.
void ClassGroundSeisma::makeSwing() {
    const float d = kStepPos * static_cast<float>(coursSwing);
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
    if (std::fabs(curPic) >= kMaxPik) {
        if (coursSwing == 1) {
            coursSwing = -1;
        } else {
            coursSwing = 1;
            // The scale changes only at the bottom of a swing, so one full down-and-up pair has
            // uneven lengths and the piece drifts slightly from where it began.
            curScale += coursScale;
        }
    }
    // The sign test lets the course flip just once: the scale stays below the minimum for several
    // steps, and without the test each of them would be open to another change of direction.
    if (curScale < kMinScale && coursScale < 0) {
        coursScale = -coursScale;
        return;
    }
    if (curScale > kStartScale) cancelSeismaDisaster();
}

void ClassGroundSeisma::cancelSeismaDisaster() {
    if (auto* b = body.get()) {
        b->velocity = Vec2(0, 0);
        b->bodyType = bodyTypeBefore;
    }
    // Puts back the exact starting place, since the changing scale keeps the swings from
    // cancelling out. The outline is redrawn after this so that it matches.
    gameObject()->setPosition(startPos);
    // Cleared before the event goes out, so a listener that asks isShaking() gets false.
    isStartSeisma = false;
    updateLine();
    post(SEISMA_OVER, gameObject());
}

// --- landslide ---------------------------------------------------------------------------

void ClassGroundRazlom::start() {
    // The base start must come first: it finds the collider that outlineFrame() reads below.
    ClassGroundSeisma::start();
    idd = ++IDD;
    spriteRender =
        engine::Ref<engine::SpriteRenderer>(gameObject()->getComponent<engine::SpriteRenderer>());
    scaleKoord = 100;
    isStartRazlom = false;
    // Both picture methods measure from these bounds, so they are taken before either is called.
    boundsOf(outlineFrame(), frameLo, frameHi);
    groundHalfWidth = 0.5f * (frameHi.x - frameLo.x);
    if (isCutPart)
        showPicture();
    else
        takePicture();
    createLine();
}

std::vector<Vec2> ClassGroundRazlom::outlineFrame() const {
    const Vec3 sc = gameObject()->lossyScale();
    std::vector<Vec2> pts = outlineLocal();
    for (Vec2& p : pts)
        p = {p.x * sc.x, p.y * sc.y};
    // A scale negative on one axis mirrors the outline and reverses its winding, so the order is
    // checked again after scaling.
    if (engine::polygon::signedArea(pts) < 0) std::reverse(pts.begin(), pts.end());
    return pts;
}

// Undoes the position and the turn but leaves the scale in, which matches outlineFrame().
Vec2 ClassGroundRazlom::toFrame(Vec2 world) const {
    return (world - gameObject()->position().xy()).rotated(-gameObject()->rotation());
}

Vec3 ClassGroundRazlom::centre() const {
    const Vec2 c = gameObject()->position().xy() +
                   ((frameLo + frameHi) * 0.5f).rotated(gameObject()->rotation());
    return Vec3(c.x, c.y, gameObject()->position().z);
}

void ClassGroundRazlom::takePicture() {
    // A whole piece shows its own sprite over its drawn box: that box is the picture.
    engine::SpriteRenderer* sr = spriteRender.get();
    engine::Sprite* sprite = sr ? sr->currentSprite() : nullptr;
    if (!sprite) return;
    const engine::Rect b = sprite->bounds();
    const Vec3 sc = gameObject()->lossyScale();
    const float x0 = b.min.x * sc.x, x1 = b.max.x * sc.x, y0 = b.min.y * sc.y, y1 = b.max.y * sc.y;
    pictureTexture = sr->sprite;
    pictureSize = {std::fabs(x1 - x0), std::fabs(y1 - y0)};
    pictureMirrorX = sc.x < 0;
    pictureMirrorY = sc.y < 0;
    deltaRectTextureX += frameLo.x - std::min(x0, x1);
    deltaRectTextureY = std::max(y0, y1) - frameHi.y;
}

void ClassGroundRazlom::showPicture() {
    // A part: its outline cut out of its parent's picture, where it lay in it.
    engine::SpriteRenderer* sr = spriteRender.get();
    auto* m = gameObject()->getComponent<engine::MeshRenderer>();
    if (!m) m = gameObject()->addComponent<engine::MeshRenderer>();
    const std::vector<Vec2> local = outlineLocal();
    Triangulator tri(local);
    m->triangles = tri.Triangulate();
    if (m->triangles.empty())
        spdlog::warn("ground \"{}\": its outline cannot be filled: {}", gameObject()->name(),
                     tri.error());
    m->texture = pictureTexture;
    m->vertices = local;
    m->uvs.clear();
    const Vec3 sc = gameObject()->lossyScale();
    for (Vec2 v : local) {
        if (pictureSize.x <= 0 || pictureSize.y <= 0) break; // no picture: the texture's whole
        const Vec2 q{v.x * sc.x, v.y * sc.y};
        const float u = (deltaRectTextureX + q.x - frameLo.x) / pictureSize.x;
        const float w = 1 - (deltaRectTextureY + frameHi.y - q.y) / pictureSize.y;
        m->uvs.push_back({pictureMirrorX ? 1 - u : u, pictureMirrorY ? 1 - w : w});
    }
    if (sr) {
        m->color = sr->color;
        m->sortingLayer = sr->sortingLayer;
        m->sortingOrder = sr->sortingOrder;
        sr->setEnabled(false);
    }
    pictureMesh = engine::Ref<engine::MeshRenderer>(m);
}

// Plans the cut and starts the count; the parts are made later by fixedUpdate(). A polygon is
// planned now so that a refusal can be returned before any state changes, while a box is never
// refused.
bool ClassGroundRazlom::createRazlom(float nozhX, float nozhHalfWidth) {
    if (isStartRazlom) return false;
    if (!boxCollider) {
        // The knife stands upright in the world, as tall as the piece, at x.
        engine::polygon::Cut cut;
        cut.at = toFrame({nozhX, centre().y});
        cut.dir = Vec2(0, 1).rotated(-gameObject()->rotation());
        cut.halfGap = nozhHalfWidth;
        planned = engine::polygon::cutAcross(outlineFrame(), cut);
        if (!planned.refused.empty()) {
            spdlog::info("ground \"{}\" stays whole: {}", gameObject()->name(), planned.refused);
            return false;
        }
    }
    isStartRazlom = true;
    timeAction = 0;
    cutHalfGap = nozhHalfWidth;
    // The inner edges of the gap in world x: a knife at 3 with half width 0.2 ends the left part
    // at 2.8 and starts the right one at 3.2.
    refForNewGround2 = nozhX - nozhHalfWidth;
    refForNewGround1 = nozhX + nozhHalfWidth;
    return true;
}

void ClassGroundRazlom::fixedUpdate() {
    ClassGroundSeisma::fixedUpdate();
    if (!isStartRazlom) return;
    ++timeAction;
    // The count goes up before the tests, so the parts appear on the fifth step and the event
    // follows on the sixth. cancelRazlom() before the fifth leaves the piece whole.
    if (timeAction == kStepMakeParts) makeNew2Grounds();
    if (timeAction == kStepDone) {
        isStartRazlom = false;
        post(CREATE_RAZLOM, gameObject());
        isLive = false;
    }
}

void ClassGroundRazlom::makeNew2Grounds() {
    if (boxCollider) {
        const Color c = spriteRender ? spriteRender->color : Color::white();
        const float x = centre().x;
        // The returned width places the right part's picture. A piece from -2 to 2 cut at 0.5 with
        // half gap 0.1 gives 2.4 + 0.2 = 2.6, exactly how far the right part's edge at 0.6 lies
        // from -2.
        const float w = createNewPartGround_ByScale(x - groundHalfWidth, refForNewGround2, c,
                                                    deltaRectTextureX);
        createNewPartGround_ByScale(refForNewGround1, x + groundHalfWidth, c,
                                    w + deltaRectTextureX);
    } else {
        makePolygonParts();
    }
    // The parts take over: this piece leaves the world at once so nothing rests on it.
    if (auto* box = boxCollider.get()) box->setEnabled(false);
    if (auto* poly = polyCollider.get()) poly->setEnabled(false);
    if (auto* r = spriteRender.get()) r->setEnabled(false);
    if (auto* m = pictureMesh.get()) m->setEnabled(false);
    if (auto* l = lr.get()) l->setEnabled(false);
    // Comes after the colliders are switched off, so woken bodies no longer find this piece under
    // them.
    wakeAbove();
}

void ClassGroundRazlom::makePolygonParts() {
    const Color c = spriteRender ? spriteRender->color : Color::white();
    const auto* mine = polyCollider.get();
    for (const auto& part : planned.parts) {
        if (ground.empty()) break;
        Vec2 lo, hi;
        boundsOf(part, lo, hi);
        const Vec2 mid = (lo + hi) * 0.5f;
        const Vec2 at = gameObject()->position().xy() + mid.rotated(gameObject()->rotation());
        engine::GameObject* g =
            engine::instantiate(ground, Vec3(at.x, at.y, 0), gameObject()->rotation());
        if (!g) continue;
        g->setLocalScale(Vec3(1, 1, 1));
        // The part's shape is its own outline, whatever the template's collider.
        if (auto* box = g->getComponent<engine::BoxCollider2D>())
            engine::Engine::current().destroy(box);
        auto* poly = g->getComponent<engine::PolygonCollider2D>();
        if (!poly) poly = g->addComponent<engine::PolygonCollider2D>();
        poly->points.clear();
        for (Vec2 p : part)
            poly->points.push_back(p - mid);
        poly->offset = {};
        if (mine) {
            poly->friction = mine->friction;
            poly->bounciness = mine->bounciness;
            poly->sharedMaterial = mine->sharedMaterial;
        }
        if (auto* r = g->getComponent<ClassGroundRazlom>()) {
            r->pictureTexture = pictureTexture;
            r->pictureSize = pictureSize;
            r->pictureMirrorX = pictureMirrorX;
            r->pictureMirrorY = pictureMirrorY;
            r->isCutPart = true;
            r->deltaRectTextureX = deltaRectTextureX + (lo.x - frameLo.x);
            r->deltaRectTextureY = deltaRectTextureY + (frameHi.y - hi.y);
        }
        if (auto* sr = g->getComponent<engine::SpriteRenderer>()) sr->color = c;
    }
    planned = {};
}

void ClassGroundRazlom::wakeAbove() {
    // What stood on the piece must not sleep on through its fall.
    const float w = 2 * groundHalfWidth + 0.2f, h = frameHi.y - frameLo.y + kWakeHeight;
    const Vec3 c = centre();
    const Vec2 mid = c.xy() + Vec2(0, kWakeHeight * 0.5f).rotated(gameObject()->rotation());
    for (engine::Collider* col : engine::Physics2D::of(engine::Engine::current())
                                     .overlapBoxAll(mid, {w, h}, gameObject()->rotation(), false))
        if (auto* rb = col->attachedRigidbody(); rb && rb->bodyType == 0) rb->wakeUp();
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
            const float mineH = std::fabs(boxCollider ? boxCollider->size.y * sy.y : sy.y);
            const float templH = box && box->size.y > 0 ? box->size.y : 1;
            g->setLocalScale(Vec3(2 * half / templW, mineH / templH, 1));
            if (auto* r = g->getComponent<ClassGroundRazlom>()) {
                r->deltaRectTextureX = deltaX;
                r->deltaRectTextureY = deltaRectTextureY;
                r->pictureTexture = pictureTexture;
                r->pictureSize = pictureSize;
                r->pictureMirrorX = pictureMirrorX;
                r->pictureMirrorY = pictureMirrorY;
                r->isCutPart = true;
            }
            if (auto* sr = g->getComponent<engine::SpriteRenderer>()) sr->color = c;
        }
    }
    return 2 * half + 2 * cutHalfGap;
}

// --- pointer -----------------------------------------------------------------------------

void ClassGround::onMouseDown() {
    // The piece itself goes along as sender, so one listener can serve many pieces and tell them
    // apart.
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
