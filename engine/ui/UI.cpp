#include "engine/ui/UI.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"

namespace engine {

TD_COMPONENT(Canvas, Component) {
    f.field("referenceResolution", &Canvas::referenceResolution);
    f.field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    f.field("sortingOrder", &Canvas::sortingOrder);
}
TD_COMPONENT(UIRect, Component) {
    f.field("anchorMin", &UIRect::anchorMin);
    f.field("anchorMax", &UIRect::anchorMax);
    f.field("pivot", &UIRect::pivot);
    f.field("size", &UIRect::size);
}
TD_COMPONENT(UIImage, Component) {
    f.field("color", &UIImage::color);
    f.field("raycastTarget", &UIImage::raycastTarget);
    f.field("sprite", &UIImage::sprite);
    f.field("preserveAspect", &UIImage::preserveAspect);
}
TD_COMPONENT(UILabel, Component) {
    f.field("color", &UILabel::color);
    f.field("raycastTarget", &UILabel::raycastTarget);
    f.field("text", &UILabel::text);
    f.field("font", &UILabel::font);
    f.field("fontSize", &UILabel::fontSize);
    f.field("alignment", &UILabel::alignment);
    f.field("bestFit", &UILabel::bestFit);
    f.field("minSize", &UILabel::minSize);
    f.field("maxSize", &UILabel::maxSize);
}
TD_COMPONENT(UIButton, Component) {
    f.field("interactable", &UIButton::interactable);
    f.field("clickMessage", &UIButton::clickMessage);
    f.field("clickTarget", &UIButton::clickTarget);
    f.field("pressedColor", &UIButton::pressedColor);
    f.field("disabledColor", &UIButton::disabledColor);
}

namespace {
Color mul(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}
} // namespace

// --- layout --------------------------------------------------------------------------

float Canvas::scaleFactor() const {
    // A reference size of zero or less counts as 1, which keeps the division and the logarithm
    // defined.
    float rw = referenceResolution.x > 0 ? referenceResolution.x : 1;
    float rh = referenceResolution.y > 0 ? referenceResolution.y : 1;
    float lw = std::log2(Screen::width() / rw), lh = std::log2(Screen::height() / rh);
    // Blending logarithms treats doubling and halving as equal steps: ratios 2 and 0.5 at match
    // 0.5 give logs 1 and -1, so a factor of 1, where a plain average would give 1.25.
    return std::exp2(lerp(lw, lh, clamp01(matchWidthOrHeight)));
}

namespace {
// Creation order, used by canvases() to settle equal sorting orders.
uint64_t gCanvasSeq = 0;
}

Canvas::Canvas() : seq_(++gCanvasSeq) {}

void Canvas::onEnable() {
    CanvasSystem::get().add(this);
}

void Canvas::onDisable() {
    // Looks the service up instead of calling get(), which would create a system merely to remove
    // a canvas from it.
    if (auto* s = engine().service<CanvasSystem>()) s->remove(this);
}

Canvas* UIRect::canvas() const {
    return gameObject()->getComponentInParent<Canvas>();
}

// Works up the tree recursively: the parent's rect comes first, then the anchors mark out a part
// of it. An object with a Canvas gets the whole screen, whatever its own anchors say.
Rect UIRect::screenRect() const {
    GameObject* go = gameObject();
    Canvas* cv = canvas();
    float k = cv ? cv->scaleFactor() : 1;
    Rect parent{{0, 0},
                {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}};
    // The canvas itself, and elements directly under it, measure against the screen.
    if (go->parent() && !go->getComponent<Canvas>())
        if (auto* pr = go->parent()->getComponent<UIRect>();
            pr && !go->parent()->getComponent<Canvas>())
            parent = pr->screenRect();
    if (go->getComponent<Canvas>()) return parent;
    Vec2 ps = parent.size();
    Vec2 amin{parent.min.x + ps.x * anchorMin.x, parent.min.y + ps.y * anchorMin.y};
    Vec2 amax{parent.min.x + ps.x * anchorMax.x, parent.min.y + ps.y * anchorMax.y};
    Vec3 sc = go->localScale();
    // Scales multiply up to the canvas, whose own scale is left out.
    for (GameObject* p = go->parent(); p && !p->getComponent<Canvas>(); p = p->parent()) {
        Vec3 s = p->localScale();
        sc = {sc.x * s.x, sc.y * s.y, sc.z};
    }
    // Size is added to the span between the anchors. In a parent 1000 wide with k 2, anchors 0 and
    // 1 with size -20 give 960, while two anchors at 0.5 with size 200 give 400.
    Vec2 sz{(amax.x - amin.x) + size.x * k, (amax.y - amin.y) + size.y * k};
    Vec2 lp = go->localPosition().xy() * k;
    // The pivot point sits at the pivot's fraction between the anchors, moved by the scaled local
    // position.
    Vec2 pv{amin.x + (amax.x - amin.x) * pivot.x + lp.x,
            amin.y + (amax.y - amin.y) * pivot.y + lp.y};
    // Scaling comes after the pivot point is fixed, so the rect grows or shrinks around it: 400
    // wide at pivot 0.5 on x 500, scaled by 0.5, spans 400 to 600.
    sz = {sz.x * sc.x, sz.y * sc.y};
    Vec2 mn{pv.x - sz.x * pivot.x, pv.y - sz.y * pivot.y};
    Vec2 mx = mn + sz;
    // A negative scale swaps the corners, so they are sorted to keep min below max.
    return {{std::min(mn.x, mx.x), std::min(mn.y, mx.y)},
            {std::max(mn.x, mx.x), std::max(mn.y, mx.y)}};
}

UIRect* UIGraphic::rect() const {
    return gameObject()->getComponent<UIRect>();
}

void UIGraphic::awake() {
    if (!rect()) gameObject()->addComponent<UIRect>();
    // Called for its side effect: the system must exist for graphics to be drawn and hit.
    CanvasSystem::get();
}

// --- drawing -------------------------------------------------------------------------

namespace {
Texture* plainTexture() {
    static std::shared_ptr<Texture> t;
    Renderer* r = Renderer::get();
    // The texture is shared by all plain fills but tied to one device, so it is made again when
    // the renderer's device is another one.
    if (!t || !r || !t->belongsTo(r->device().get())) t = Texture::solid(4, 4, Color::white());
    return t.get();
}
void quadRect(DrawContext& ctx, Texture* tex, Rect r, float u0, float v0, float u1, float v1,
              Color c) {
    Vec2 px[4] = {ctx.toPixels(r.min), ctx.toPixels({r.max.x, r.min.y}), ctx.toPixels(r.max),
                  ctx.toPixels({r.min.x, r.max.y})};
    ctx.quad(tex, px, u0, v0, u1, v1, c);
}
} // namespace

void UIImage::drawUI(DrawContext& ctx, Color t) {
    UIRect* ur = rect();
    if (!ur) return;
    Rect r = ur->screenRect();
    Color c = mul(color, t);
    if (c.a <= 0 || r.size().x <= 0 || r.size().y <= 0) return;
    Sprite* s = resolveSprite(sprite);
    // Without a sprite the rect is filled with the plain colour.
    if (!s) {
        quadRect(ctx, plainTexture(), r, 0, 0, 1, 1, c);
        return;
    }
    Vec2 ps = s->pixelSize();
    if (preserveAspect && ps.x > 0 && ps.y > 0) {
        // The smaller ratio fits both sides: a 50 by 50 sprite in a 200 by 100 rect gets k 2 and
        // is drawn 100 by 100, centred.
        float k = std::min(r.size().x / ps.x, r.size().y / ps.y);
        Vec2 half = ps * (k * 0.5f), ctr = r.center();
        r = {ctr - half, ctr + half};
    }
    // Screen pixels per sprite unit, taken after the aspect fit so that it matches the size really
    // drawn: 50 pixels shown 200 wide at 100 per unit give 400.
    float perUnit = ps.x > 0 ? r.size().x / ps.x * s->pixelsPerUnit() : 1;
    auto src = s->sourceFor(perUnit);
    if (!src.texture) return;
    quadRect(ctx, src.texture, r, src.u0, src.v0, src.u1, src.v1, c);
}

// A label never runs out of its box. Lines break between words only (text::layout), so a
// word too long for the box is made smaller, never cut. Best fit picks the largest size
// between minSize and maxSize whose text fits the box, height included, and goes below
// minSize only where a word would not fit across; any other label keeps its size unless its
// text runs out of the box across, or its lines (two or more) run out of it downwards, and
// then shrinks until it fits. A single line may stand taller than a tight box, as it always
// has.
int UILabel::fitSize(Vec2 box, float k) const {
    std::string key = text + '\x1f' + font + '\x1f' + std::to_string(fontSize) + '\x1f' +
                      std::to_string(bestFit ? minSize : -1) + '\x1f' + std::to_string(maxSize) +
                      '\x1f' + std::to_string(box.x) + '\x1f' + std::to_string(box.y) + '\x1f' +
                      std::to_string(k);
    if (key == fitKey_) return fitSize_;
    const int wrap = std::max(1, static_cast<int>(box.x));
    enum class Need { Across, Lines, Box };
    auto fits = [&](int size, Need need) {
        const text::Layout l =
            text::layout(text, font, std::max(1, static_cast<int>(std::lround(size * k))), wrap);
        if (l.wordTooWide || l.width > box.x + 0.5f) return false;
        if (need == Need::Box || (need == Need::Lines && l.lines.size() > 1))
            return l.height <= box.y + 0.5f;
        return true;
    };
    // The largest size in [lo, hi] that fits, or lo when none does.
    auto largest = [&](int lo, int hi, Need need) {
        while (lo < hi) {
            int mid = (lo + hi + 1) / 2;
            if (fits(mid, need))
                lo = mid;
            else
                hi = mid - 1;
        }
        return lo;
    };
    int size = fontSize;
    if (bestFit) {
        const int lo = std::max(1, minSize), hi = std::max(lo, maxSize);
        size = fits(lo, Need::Box)      ? largest(lo, hi, Need::Box)
               : fits(lo, Need::Across) ? lo
                                        : largest(1, lo, Need::Across);
    } else if (!fits(size, Need::Lines)) {
        size = largest(1, std::max(1, size), Need::Lines);
    }
    fitKey_ = std::move(key);
    fitSize_ = size;
    return size;
}

void UILabel::drawUI(DrawContext& ctx, Color t) {
    UIRect* ur = rect();
    if (!ur || text.empty()) return;
    Rect r = ur->screenRect();
    Color c = mul(color, t);
    Canvas* cv = ur->canvas();
    float k = cv ? cv->scaleFactor() : 1;
    TextAlign al = parseTextAlign(alignment);
    int wrap = std::max(1, static_cast<int>(r.size().x));
    shownSize_ = fitSize(r.size(), k);
    int size = shownSize_;
    if (c.a <= 0) return;
    int px = std::max(1, static_cast<int>(std::lround(size * k)));
    const auto& img = cache_.get(text, font, px, wrap, horizontalOf(al));
    if (!img.texture) return;
    float w = static_cast<float>(img.width), h = static_cast<float>(img.height);
    int ha = horizontalOf(al), va = verticalOf(al);
    float x = ha == 0 ? r.min.x : ha == 1 ? r.center().x - w / 2 : r.max.x - w;
    float y = va == 0 ? r.max.y - h : va == 1 ? r.center().y - h / 2 : r.min.y;
    x = std::round(x), y = std::round(y); // whole pixels keep glyphs sharp
    quadRect(ctx, img.texture.get(), {{x, y}, {x + w, y + h}}, 0, 0, 1, 1, c);
}

// --- buttons -------------------------------------------------------------------------

void UIButton::click() {
    if (!interactable || !isActiveAndEnabled()) return;
    // onClick may destroy this button, so self is checked before any member is read again.
    Ref<UIButton> self(this);
    if (onClick) onClick();
    if (!self || clickMessage.empty()) return;
    GameObject* to = clickTarget ? clickTarget.get() : gameObject();
    to->sendMessage(clickMessage);
}

Color UIButton::look() const {
    if (!interactable) return disabledColor;
    return pressed_ ? pressedColor : Color::white();
}

// --- system --------------------------------------------------------------------------

CanvasSystem::CanvasSystem(Engine&) {}

// Creates the current engine's system on first use and wires it up once; later calls find it as a
// service. The lambdas hold a reference to it, and the engine owns it.
CanvasSystem& CanvasSystem::get() {
    Engine& e = Engine::current();
    if (auto* s = e.service<CanvasSystem>()) return *s;
    auto& s = e.own<CanvasSystem>(e);
    e.setService<CanvasSystem>(&s);
    Renderer::get()->addOverlay([&s](DrawContext& ctx) { s.draw(ctx); }, 0);
    Input& in = Input::install(e);
    in.setCanvasHitTest([&s](Vec2 p) { return s.hit(p) != nullptr; });
    e.addHook(
        Phase::Input, [&s] { s.pointer(); }, 0);
    return s;
}

// Returns a sorted copy in drawing order, lowest sortingOrder first and, on a tie, the earlier
// created canvas first, so later ones cover earlier ones.
std::vector<Canvas*> CanvasSystem::canvases() const {
    auto v = enabled_;
    std::erase_if(v, [](Canvas* c) {
        if (c->gameObject()->isDestroying()) return true;
        // A canvas inside another draws as part of it.
        GameObject* p = c->gameObject()->parent();
        return p && p->getComponentInParent<Canvas>();
    });
    std::sort(v.begin(), v.end(), [](Canvas* a, Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->sequence() < b->sequence();
    });
    return v;
}

namespace {
// Visits a parent before its children; an inactive or dying object hides its whole subtree.
template <class F> void walk(GameObject* g, const F& fn) {
    if (!g->activeInHierarchy() || g->isDestroying()) return;
    fn(g);
    for (size_t i = 0; i < g->childCount(); ++i)
        walk(g->child(i), fn);
}
// The nearest enabled button at or above the object decides, so a label inside a button dims with
// it. A button on the canvas object itself still counts, because it is checked before the break.
Color tintOf(GameObject* g) {
    for (GameObject* o = g; o; o = o->parent()) {
        if (auto* b = o->getComponent<UIButton>(); b && b->enabled()) return b->look();
        if (o->getComponent<Canvas>()) break;
    }
    return Color::white();
}
} // namespace

void CanvasSystem::draw(DrawContext& ctx) {
    for (Canvas* cv : canvases())
        walk(cv->gameObject(), [&](GameObject* g) {
            for (auto* gr : g->getComponents<UIGraphic>())
                if (gr->enabled()) gr->drawUI(ctx, tintOf(g));
        });
}

UIGraphic* CanvasSystem::hit(Vec2 p) const {
    // Overwritten by each later match, so the topmost graphic remains, or null when nothing is
    // under the point.
    UIGraphic* top = nullptr;
    for (Canvas* cv : canvases())
        walk(cv->gameObject(), [&](GameObject* g) {
            for (auto* gr : g->getComponents<UIGraphic>())
                if (gr->enabled() && gr->raycastTarget && gr->rect() &&
                    gr->rect()->screenRect().contains(p))
                    top = gr; // later in the tree draws above
        });
    return top;
}

void CanvasSystem::pointer() {
    const InputFrame& in = Input::get()->state();
    // Down is handled before up, so a press and release arriving in one frame still make a click.
    if (in.down) {
        UIGraphic* g = hit(in.position);
        pressed_ = g;
        if (g) {
            // The button may sit on an ancestor, as when the press lands on its label.
            if (auto* b = g->gameObject()->getComponentInParent<UIButton>(); b && b->interactable)
                b->pressed_ = true;
            g->gameObject()->sendMessage("OnPointerDown");
        }
    }
    if (in.up) {
        UIGraphic* g = pressed_.get();
        // Cleared before any message goes out, so handlers run with the press already over.
        pressed_.reset();
        if (g) {
            GameObject* go = g->gameObject();
            auto* b = go->getComponentInParent<UIButton>();
            if (b) b->pressed_ = false;
            // OnPointerUp may destroy the object; keep is tested first so that b and g are not
            // used after that.
            Ref<GameObject> keep(go);
            go->sendMessage("OnPointerUp");
            // A click: released over the element where the press began.
            if (keep && b && hit(in.position) == g) b->click();
        }
    }
}

} // namespace engine
