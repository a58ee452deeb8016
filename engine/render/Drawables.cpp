// The world renderers: sprites, lines, meshes, particles, text.
#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

// Needs the f that a TD_COMPONENT body has in scope. The last line has no semicolon, so each use
// supplies it.
#define TD_DRAWABLE_FIELDS(T)                                                                      \
    f.field("sortingLayer", &T::sortingLayer);                                                     \
    f.field("sortingOrder", &T::sortingOrder)

TD_COMPONENT(SpriteRenderer, Component) {
    TD_DRAWABLE_FIELDS(SpriteRenderer);
    f.field("sprite", &SpriteRenderer::sprite);
    f.field("color", &SpriteRenderer::color);
    f.field("flipX", &SpriteRenderer::flipX);
    f.field("flipY", &SpriteRenderer::flipY);
}

TD_COMPONENT(LineRenderer, Component) {
    TD_DRAWABLE_FIELDS(LineRenderer);
    f.field("positions", &LineRenderer::positions);
    f.field("startWidth", &LineRenderer::startWidth);
    f.field("endWidth", &LineRenderer::endWidth);
    f.field("startColor", &LineRenderer::startColor);
    f.field("endColor", &LineRenderer::endColor);
    f.field("texture", &LineRenderer::texture);
    f.field("useWorldSpace", &LineRenderer::useWorldSpace);
    f.field("loop", &LineRenderer::loop);
}

TD_COMPONENT(MeshRenderer, Component) {
    TD_DRAWABLE_FIELDS(MeshRenderer);
    f.field("vertices", &MeshRenderer::vertices);
    f.field("triangles", &MeshRenderer::triangles);
    f.field("uvs", &MeshRenderer::uvs);
    f.field("texture", &MeshRenderer::texture);
    f.field("color", &MeshRenderer::color);
}

// Only the settings are listed here; the live particles_ and the spawn remainder debt_ are not
// fields.
TD_COMPONENT(ParticleEmitter, Component) {
    TD_DRAWABLE_FIELDS(ParticleEmitter);
    f.field("rate", &ParticleEmitter::rate);
    f.field("lifetime", &ParticleEmitter::lifetime);
    f.field("startSpeed", &ParticleEmitter::startSpeed);
    f.field("startSize", &ParticleEmitter::startSize);
    f.field("endSize", &ParticleEmitter::endSize);
    f.field("startColor", &ParticleEmitter::startColor);
    f.field("endColor", &ParticleEmitter::endColor);
    f.field("gravity", &ParticleEmitter::gravity);
    f.field("spreadAngle", &ParticleEmitter::spreadAngle);
    f.field("maxParticles", &ParticleEmitter::maxParticles);
    f.field("emitting", &ParticleEmitter::emitting);
    f.field("worldSpace", &ParticleEmitter::worldSpace);
    f.field("sprite", &ParticleEmitter::sprite);
}

TD_COMPONENT(TextRenderer, Component) {
    TD_DRAWABLE_FIELDS(TextRenderer);
    f.field("text", &TextRenderer::text);
    f.field("font", &TextRenderer::font);
    f.field("fontSize", &TextRenderer::fontSize);
    f.field("characterSize", &TextRenderer::characterSize);
    f.field("color", &TextRenderer::color);
    f.field("alignment", &TextRenderer::alignment);
}

namespace {

// The object's local-to-world map as origin and axes.
struct Frame {
    Vec2 o, ax, ay;
    Vec2 operator()(Vec2 p) const { return o + ax * p.x + ay * p.y; }
};
// Three transformed points fix the map: the axes are the images of (1,0) and (0,1) minus the image
// of the origin, so they carry scale and rotation. Callers can then map many points without going
// back to the object.
Frame frameOf(const GameObject* go) {
    Vec2 o = go->transformPoint({0, 0});
    return {o, go->transformPoint({1, 0}) - o, go->transformPoint({0, 1}) - o};
}

// White leaves the vertex colour unchanged when SDL multiplies the two. The texture belongs to one
// device, so it is rebuilt when the current renderer uses another. keep owns it between calls;
// callers get a plain pointer, to be used within the current draw and not stored.
Texture* whiteTexture() {
    static std::weak_ptr<Texture> cached;
    static std::shared_ptr<Texture> keep;
    auto t = cached.lock();
    Renderer* r = Renderer::get();
    if (!t || !r || !t->belongsTo(r->device().get())) {
        keep = Texture::solid(4, 4, Color::white());
        cached = keep;
        t = keep;
    }
    return t.get();
}

Color lerpColor(Color a, Color b, float t) {
    return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

} // namespace

// --- SpriteRenderer ------------------------------------------------------------------

Rect SpriteRenderer::bounds() const {
    Sprite* s = currentSprite();
    Vec3 p = gameObject()->position();
    // Without a sprite the bounds shrink to a point at the object's position.
    if (!s) return {p.xy(), p.xy()};
    Rect b = s->bounds();
    Vec3 sc = gameObject()->lossyScale();
    // A negative scale swaps the corners, so min and max are taken again below: x from -1 to 2
    // scaled by -1 gives 1 and -2, which becomes -2 to 1.
    Vec2 a{b.min.x * sc.x, b.min.y * sc.y}, c{b.max.x * sc.x, b.max.y * sc.y};
    return {Vec2{std::min(a.x, c.x), std::min(a.y, c.y)} + p.xy(),
            Vec2{std::max(a.x, c.x), std::max(a.y, c.y)} + p.xy()};
}

void SpriteRenderer::draw(DrawContext& ctx) {
    Sprite* s = currentSprite();
    if (!s || color.a <= 0) return;
    Frame fr = frameOf(gameObject());
    // The longer axis decides the resolution asked of the sprite: axes of length 2 and 1 at 100
    // pixels per unit ask for 200.
    float scale = std::max(fr.ax.length(), fr.ay.length());
    auto src = s->sourceFor(ctx.pixelsPerUnit() * scale);
    if (!src.texture) return;
    Rect b = s->bounds();
    float x0 = b.min.x, x1 = b.max.x, y0 = b.min.y, y1 = b.max.y;
    // Flipping swaps texture coordinates and leaves the corners alone, so the quad stays in place
    // even when its bounds are not centred on the object.
    if (flipX) std::swap(src.u0, src.u1);
    if (flipY) std::swap(src.v0, src.v1);
    // The corners go bottom-left, bottom-right, top-right, top-left in local space; quad() assigns
    // its texture coordinates by that order.
    Vec2 px[4] = {ctx.toPixels(fr({x0, y0})), ctx.toPixels(fr({x1, y0})),
                  ctx.toPixels(fr({x1, y1})), ctx.toPixels(fr({x0, y1}))};
    ctx.quad(src.texture, px, src.u0, src.v0, src.u1, src.v1, color);
}

// --- LineRenderer --------------------------------------------------------------------

void LineRenderer::draw(DrawContext& ctx) {
    size_t n = positions.size();
    if (n < 2) return;
    Texture* tex = whiteTexture();
    float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
    if (Sprite* s = resolveSprite(texture)) {
        auto src = s->sourceFor(ctx.pixelsPerUnit() * std::max(startWidth, endWidth));
        if (src.texture) {
            tex = src.texture;
            u0 = src.u0, u1 = src.u1, v0 = src.v0, v1 = src.v1;
        }
    }
    // World-space positions go through an identity frame, so the code below is the same for both
    // cases.
    Frame fr = useWorldSpace ? Frame{{0, 0}, {1, 0}, {0, 1}} : frameOf(gameObject());
    std::vector<Vec2> pts;
    for (auto& p : positions)
        pts.push_back(fr(p.xy()));
    // Repeating the first point closes the loop and makes the closing segment count in the length.
    if (loop) pts.push_back(pts.front());
    n = pts.size();
    // Distance from the start to each point. Width, colour and u follow distance, not index:
    // points at 0, 1 and 4 get t of 0, 0.25 and 1.
    std::vector<float> along(n, 0);
    for (size_t i = 1; i < n; ++i)
        along[i] = along[i - 1] + Vec2::distance(pts[i - 1], pts[i]);
    // When the points all coincide the length is 0; dividing by 1 instead keeps t at 0.
    float total = along.back() > 0 ? along.back() : 1;
    std::vector<Vertex> verts;
    std::vector<int> idx;
    for (size_t i = 0; i < n; ++i) {
        Vec2 dirIn = i > 0 ? (pts[i] - pts[i - 1]).normalized() : Vec2{};
        Vec2 dirOut = i + 1 < n ? (pts[i + 1] - pts[i]).normalized() : Vec2{};
        // The sum of the two unit directions halves the turn, so the normal below lies along the
        // join.
        Vec2 dir = (dirIn + dirOut).normalized();
        // A turn straight back cancels the sum, and then the incoming direction is used. With no
        // incoming direction either, +x stands in so that the normal is not zero.
        if (dir.sqrLength() == 0) dir = dirIn.sqrLength() > 0 ? dirIn : Vec2{1, 0};
        Vec2 normal{-dir.y, dir.x};
        // Keep the width at corners: stretch the join by 1/cos of half the turn (capped).
        float c = dirIn.sqrLength() > 0 ? Vec2::dot(Vec2{-dirIn.y, dirIn.x}, normal) : 1;
        // For a right-angle turn c is about 0.707 and the join is stretched about 1.41 times. The
        // floor of 0.25 limits the stretch to 4, so sharp turns do not grow long spikes.
        float miter = 1 / std::max(c, 0.25f);
        float t = along[i] / total;
        float half = lerp(startWidth, endWidth, t) * 0.5f * miter;
        Color col = lerpColor(startColor, endColor, t);
        float u = lerp(u0, u1, t);
        // Each point adds two vertices, the +normal side at an even index and the other side after
        // it; the indices below rely on this pairing.
        verts.push_back(DrawContext::vertex(ctx.toPixels(pts[i] + normal * half), col, u, v0));
        verts.push_back(DrawContext::vertex(ctx.toPixels(pts[i] - normal * half), col, u, v1));
        if (i + 1 < n) {
            // Segment i joins pairs i and i + 1. For i = 1, k is 2 and the triangles are 2,3,5 and
            // 2,5,4.
            int k = static_cast<int>(i * 2);
            int q[6] = {k, k + 1, k + 3, k, k + 3, k + 2};
            idx.insert(idx.end(), q, q + 6);
        }
    }
    ctx.triangles(tex, verts.data(), static_cast<int>(verts.size()), idx.data(),
                  static_cast<int>(idx.size()));
}

// --- MeshRenderer --------------------------------------------------------------------

void MeshRenderer::draw(DrawContext& ctx) {
    if (vertices.empty() || triangles.size() < 3) return;
    Frame fr = frameOf(gameObject());
    Texture* tex = whiteTexture();
    float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
    if (Sprite* s = resolveSprite(texture)) {
        auto src = s->sourceFor(ctx.pixelsPerUnit() * std::max(fr.ax.length(), fr.ay.length()));
        if (src.texture) {
            tex = src.texture;
            u0 = src.u0, u1 = src.u1, v0 = src.v0, v1 = src.v1;
        }
    }
    // Without UVs the texture spans the mesh's bounding box (SDL skips triangles whose
    // texture coordinates collapse to a point).
    Vec2 lo = vertices.front(), hi = vertices.front();
    for (auto& v : vertices) {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y)};
    }
    // The small floor avoids dividing by zero for a mesh with no width or no height.
    Vec2 span{std::max(hi.x - lo.x, 1e-6f), std::max(hi.y - lo.y, 1e-6f)};
    std::vector<Vertex> verts;
    verts.reserve(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        // The choice is made per vertex, so a short uvs list is filled up from the box: x = 0 in a
        // box from -1 to 3 gives 0.25.
        Vec2 uv = i < uvs.size()
                      ? uvs[i]
                      : Vec2{(vertices[i].x - lo.x) / span.x, (vertices[i].y - lo.y) / span.y};
        // v is interpolated from v1 to v0 because mesh UVs run upwards and texture rows run
        // downwards.
        verts.push_back(DrawContext::vertex(ctx.toPixels(fr(vertices[i])), color,
                                            lerp(u0, u1, uv.x), lerp(v1, v0, uv.y)));
    }
    // Rounds down to whole triangles: 8 indices draw 6.
    ctx.triangles(tex, verts.data(), static_cast<int>(verts.size()), triangles.data(),
                  static_cast<int>(triangles.size() / 3 * 3));
}

// --- ParticleEmitter -----------------------------------------------------------------

void ParticleEmitter::spawn() {
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    auto& rnd = engine().random();
    GameObject* go = gameObject();
    // The direction starts as +x, so 90 degrees turns it to the object's up. With rotation 0 and a
    // spread of 60 the angles lie between 60 and 120.
    float base = go->rotation() + 90;
    float a = base + rnd.range(-spreadAngle * 0.5f, spreadAngle * 0.5f);
    Vec2 dir = Vec2{1, 0}.rotated(a);
    // World-space particles store their real position. The others store an offset to which draw()
    // adds the object's current position, so they move along with it.
    Vec2 origin = worldSpace ? go->position().xy() : Vec2{};
    particles_.push_back({origin, dir * startSpeed, 0, lifetime});
}

// Works whatever emitting and rate say, but spawn() still stops at maxParticles.
void ParticleEmitter::emit(int count) {
    for (int i = 0; i < count; ++i)
        spawn();
}

void ParticleEmitter::update() {
    float dt = engine().time().deltaTime;
    // Existing particles move before new ones are spawned, so a new one is first drawn at its
    // origin with age 0. Velocity is advanced before position, so gravity acts on this step's
    // move.
    for (auto& p : particles_) {
        p.age += dt;
        p.vel += gravity * dt;
        p.pos += p.vel * dt;
    }
    // Expired particles go before spawning, which frees their places under maxParticles.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
    if (emitting && rate > 0 && lifetime > 0) {
        // debt_ carries the fraction of a particle over to the next frame: rate 10 with a step of
        // 0.25 gives 2.5, so two spawn and 0.5 remains.
        debt_ += rate * dt;
        while (debt_ >= 1) {
            spawn();
            // Paid even when spawn() refuses at the cap, so the loop ends and no backlog bursts
            // out later.
            debt_ -= 1;
        }
    } else {
        // Switching off drops the remainder, so emission starts from zero when it resumes.
        debt_ = 0;
    }
}

void ParticleEmitter::draw(DrawContext& ctx) {
    if (particles_.empty()) return;
    Texture* tex = whiteTexture();
    float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
    float maxSize = std::max(startSize, endSize);
    if (Sprite* s = resolveSprite(sprite)) {
        // Pixels wanted for the largest particle, divided by the sprite's width in units. At 50
        // pixels per unit, size 2 and a sprite 200 pixels wide at 100 per unit, this is 50 * 2 *
        // 100 / 200 = 50.
        auto src = s->sourceFor(ctx.pixelsPerUnit() * maxSize * s->pixelsPerUnit() /
                                std::max(1.0f, s->pixelSize().x));
        if (src.texture) {
            tex = src.texture;
            u0 = src.u0, u1 = src.u1, v0 = src.v0, v1 = src.v1;
        }
    }
    Vec2 offset = worldSpace ? Vec2{} : gameObject()->position().xy();
    float end = endSize < 0 ? startSize : endSize;
    for (auto& p : particles_) {
        // A particle with no lifetime counts as fully aged, which avoids a division by zero.
        float t = p.life > 0 ? clamp01(p.age / p.life) : 1;
        float h = lerp(startSize, end, t) * 0.5f;
        Vec2 c = p.pos + offset;
        // The corners are offset along the world axes, so the squares stay upright whatever the
        // object's rotation.
        Vec2 px[4] = {ctx.toPixels(c + Vec2{-h, -h}), ctx.toPixels(c + Vec2{h, -h}),
                      ctx.toPixels(c + Vec2{h, h}), ctx.toPixels(c + Vec2{-h, h})};
        ctx.quad(tex, px, u0, v0, u1, v1, lerpColor(startColor, endColor, t));
    }
}

// --- TextRenderer --------------------------------------------------------------------

void TextRenderer::draw(DrawContext& ctx) {
    if (text.empty() || color.a <= 0) return;
    TextAlign al = parseTextAlign(alignment);
    const auto& img = cache_.get(text, font, fontSize, 0, horizontalOf(al));
    if (!img.texture) return;
    float w = img.width * characterSize, h = img.height * characterSize;
    // A factor of 0 starts the text at the object's origin, 1 centres it and 2 ends it there: a
    // width of 4 gives x0 of 0, -2 or -4. Vertically, 0 hangs the text below the origin and 2
    // stands it above.
    float x0 = -w * horizontalOf(al) * 0.5f;
    float y1 = h * verticalOf(al) * 0.5f;
    Frame fr = frameOf(gameObject());
    Vec2 px[4] = {ctx.toPixels(fr({x0, y1 - h})), ctx.toPixels(fr({x0 + w, y1 - h})),
                  ctx.toPixels(fr({x0 + w, y1})), ctx.toPixels(fr({x0, y1}))};
    ctx.quad(img.texture.get(), px, 0, 0, 1, 1, color);
}

} // namespace engine
