#include "game/core/LevelCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/ClassLevelController.h"
#include "game/core/ClassPicFon.h"
#include "game/disasters/ClassBaseIconDisaster.h"
#include "game/eggs/Egg.h"

namespace levelcheck {

using engine::Vec2;

int levelNumber(const std::string& sceneName) {
    const std::string prefix = "level_";
    if (sceneName.size() <= prefix.size() || sceneName.rfind(prefix, 0) != 0) return -1;
    int n = 0;
    for (size_t i = prefix.size(); i < sceneName.size(); ++i) {
        // The limit is tested before the next digit is added, so n is at most 100000 here and the
        // largest result is 1000009, which cannot overflow. A single character that is not a
        // digit, as in "level_12a", rejects the whole name.
        if (sceneName[i] < '0' || sceneName[i] > '9' || n > 100000) return -1;
        n = n * 10 + (sceneName[i] - '0');
    }
    return n;
}

namespace {

// A circle is tested as a 16-gon: close enough for a tolerance of centimetres.
std::vector<Vec2> circleOutline(Vec2 c, float r) {
    // The corners lie on the circle, so the edges run slightly inside it: for a radius of 0.5 the
    // outline falls short by less than 0.01 at the middle of an edge.
    std::vector<Vec2> out;
    for (int i = 0; i < 16; ++i) {
        float a = static_cast<float>(i) * 6.2831853f / 16;
        out.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return out;
}

// Smallest overlap of the two outlines' projections over the edge normals of `a`.
float leastOverlapOnAxesOf(const std::vector<Vec2>& a, const std::vector<Vec2>& b) {
    float least = std::numeric_limits<float>::infinity();
    for (size_t i = 0; i < a.size(); ++i) {
        Vec2 e = a[(i + 1) % a.size()] - a[i];
        float len = std::hypot(e.x, e.y);
        // Repeated points make an edge without direction; dividing by its length would spoil the
        // normal.
        if (len < 1e-6f) continue;
        Vec2 n{-e.y / len, e.x / len};
        float minA = std::numeric_limits<float>::infinity(), maxA = -minA;
        float minB = minA, maxB = -minA;
        for (auto p : a) {
            float d = p.x * n.x + p.y * n.y;
            minA = std::min(minA, d);
            maxA = std::max(maxA, d);
        }
        for (auto p : b) {
            float d = p.x * n.x + p.y * n.y;
            minB = std::min(minB, d);
            maxB = std::max(maxB, d);
        }
        // The result is signed. If a spans 0 to 2 and b spans 1.9 to 4, the overlap is min(2 -
        // 1.9, 4 - 0) = 0.1; if b starts at 2.5 it is -0.5, a gap. Reversing the winding flips the
        // normal and only swaps the two terms.
        least = std::min(least, std::min(maxA - minB, maxB - minA));
    }
    return least;
}

// One solid collider shape. Shapes with the same body move as one and are not tested against each
// other.
struct Piece {
    std::vector<Vec2> outline; // world space, convex
    const engine::GameObject* body;
    bool dynamic;
    size_t root; // index into the scene's roots
};

struct Box {
    float minX, minY, maxX, maxY;
};

Box bounds(const std::vector<Vec2>& pts) {
    // Starts inside out, so that the first point sets all four sides.
    Box b{std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(),
          -std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
    for (auto p : pts) {
        b.minX = std::min(b.minX, p.x);
        b.minY = std::min(b.minY, p.y);
        b.maxX = std::max(b.maxX, p.x);
        b.maxY = std::max(b.maxY, p.y);
    }
    return b;
}

void walk(const engine::GameObject* o, std::vector<const engine::GameObject*>& out) {
    // An inactive object takes its whole subtree out of the check, even children that are active
    // themselves.
    if (!o->activeSelf()) return;
    out.push_back(o);
    for (auto* c : o->children())
        walk(c, out);
}

std::string num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3g", v);
    return buf;
}

} // namespace

float penetration(const std::vector<Vec2>& a, const std::vector<Vec2>& b) {
    // This is the separating axis test: convex outlines are apart exactly when some edge normal of
    // either one shows a gap, so the normals of both must be tried. An outline with fewer than two
    // points has no edge to test and counts as not touching.
    if (a.size() < 2 || b.size() < 2) return 0;
    return std::min(leastOverlapOnAxesOf(a, b), leastOverlapOnAxesOf(b, a));
}

void checkLevel(const engine::SceneUnderCheck& s, engine::ErrorList& warnings) {
    const int number = levelNumber(s.name);
    if (number < 0) return;
    auto site = [&](size_t root, const std::string& message) {
        warnings.add({s.file, std::to_string(s.ids[root]), s.roots[root]->name(), message});
    };

    if (s.buildList) {
        const int index = s.buildList->indexOf(s.name);
        if (index >= 0 && index != number)
            warnings.add(s.file, "the build list has " + s.name + " at index " +
                                     std::to_string(index) + ", so --level " +
                                     std::to_string(number) + " starts " +
                                     (number < static_cast<int>(s.buildList->scenes.size())
                                          ? "\"" + s.buildList->scenes[number] + "\""
                                          : std::string("nothing")) +
                                     "; a level's index in build.json is its number");
    }

    // Every live object of the map, and which root it came from.
    std::vector<std::pair<const engine::GameObject*, size_t>> objects;
    for (size_t r = 0; r < s.roots.size(); ++r) {
        std::vector<const engine::GameObject*> tree;
        walk(s.roots[r], tree);
        for (auto* o : tree)
            objects.push_back({o, r});
    }
    const ClassLevelController* controller = nullptr;
    bool camera = false, egg = false, icon = false;
    for (auto& [o, r] : objects) {
        if (auto* c = o->getComponent<ClassLevelController>()) controller = c;
        camera = camera || o->getComponent<engine::Camera>();
        egg = egg || o->getComponent<Egg>();
        icon = icon || o->getComponent<ClassBaseIconDisaster>();
    }
    if (!controller)
        warnings.add(s.file, "no level controller: nothing runs the level (place a "
                             "\"LevelController\" object)");
    if (!camera)
        warnings.add(s.file, "no main camera: nothing is shown (place a \"MainCamera\" object)");
    if (!egg)
        warnings.add(s.file, "no egg: the level is won before it starts (place \"eggs/egg\")");
    if (!icon)
        warnings.add(s.file, "no disaster icon: the player has nothing to play with (place an "
                             "\"icons/icon...\" object)");

    // The game picks the background by the level's number; a map placing another one shows
    // the level maker in Tiled a picture the player never sees.
    const int wanted = ClassPicFon::BackgroundForLevel(number);
    for (auto& [o, r] : objects) {
        if (!o->getComponent<ClassPicFon>()) continue;
        const auto* sr = o->getComponent<engine::SpriteRenderer>();
        const std::string sprite = sr ? sr->sprite.path : "";
        const int placed = ClassPicFon::BackgroundOfSprite(sprite);
        if (placed == wanted) continue;
        const std::string want = "fons/levelFon" + std::to_string(wanted);
        site(r, (placed > 0 ? "places background " + std::to_string(placed) + " (\"fons/levelFon" +
                                  std::to_string(placed) + "\")"
                            : "places a background showing \"" + sprite + "\"") +
                    ", but level " + std::to_string(number) + " shows background " +
                    std::to_string(wanted) + " (levels " + ClassPicFon::LevelsOfBackground(wanted) +
                    "): place \"" + want + "\" so Tiled shows what the game shows");
    }

    // Colliders by body, in world space.
    std::vector<Piece> pieces;
    for (auto& [o, r] : objects) {
        auto* rb = o->getComponentInParent<engine::Rigidbody2D>();
        if (rb && rb->enabled() && rb->type() == engine::BodyType::Dynamic && !rb->useAutoMass &&
            o->getComponent<engine::Rigidbody2D>() == rb && !(rb->mass > 0))
            site(r, "field \"Rigidbody2D.mass\" is " + num(rb->mass) +
                        ": a moving body needs a mass above 0");
        for (auto* c : o->getComponents<engine::Collider>()) {
            if (!c->enabled() || c->isTrigger) continue;
            std::vector<engine::ColliderShape> shapes;
            if (!c->localShapes(shapes).empty()) continue; // the loader reports bad geometry
            const engine::Vec3 scale = o->lossyScale();
            for (auto& sh : shapes) {
                Piece p{{},
                        rb && rb->enabled() ? rb->gameObject() : o,
                        rb && rb->enabled() && rb->type() == engine::BodyType::Dynamic,
                        r};
                if (sh.kind == engine::ColliderShape::Kind::Circle)
                    p.outline =
                        circleOutline(o->transformPoint(sh.center),
                                      sh.radius * std::max(std::fabs(scale.x), std::fabs(scale.y)));
                else
                    for (auto pt : sh.points)
                        p.outline.push_back(o->transformPoint(pt));
                pieces.push_back(std::move(p));
            }
        }
    }

    // The view the level controller gives the camera on a 16:9 screen.
    if (controller) {
        const float halfH = controller->cameraStandartSize * controller->k_DopStandartSize;
        const float halfW = halfH * 16.0f / 9.0f;
        const float barBottom = halfH - kIconBarHeight;
        std::vector<bool> told(s.roots.size(), false);
        for (auto& p : pieces) {
            if (!p.dynamic || told[p.root]) continue;
            Box b = bounds(p.outline);
            if (b.minX < -halfW || b.maxX > halfW || b.minY < -halfH || b.maxY > halfH) {
                site(p.root, "lies outside the camera view (x " + num(-halfW) + " to " +
                                 num(halfW) + ", y " + num(-halfH) + " to " + num(halfH) +
                                 "): it spans x " + num(b.minX) + " to " + num(b.maxX) + ", y " +
                                 num(b.minY) + " to " + num(b.maxY));
                told[p.root] = true;
            } else if (b.maxY > barBottom) {
                site(p.root, "reaches into the icon bar (above y = " + num(barBottom) +
                                 "): its top is at y = " + num(b.maxY));
                told[p.root] = true;
            }
        }
    }

    // Bodies pressed into each other at the start are thrown apart on the first step.
    std::vector<std::vector<bool>> told(s.roots.size(), std::vector<bool>(s.roots.size(), false));
    int overlaps = 0;
    for (size_t i = 0; i < pieces.size(); ++i)
        for (size_t j = i + 1; j < pieces.size(); ++j) {
            // The moving one is named first: it is the one to move.
            const bool swap = !pieces[i].dynamic;
            const Piece &a = swap ? pieces[j] : pieces[i], &b = swap ? pieces[i] : pieces[j];
            if (a.body == b.body || !a.dynamic) continue;
            if (told[a.root][b.root]) continue;
            const float depth = penetration(a.outline, b.outline);
            if (depth <= kOverlapTolerance) continue;
            told[a.root][b.root] = told[b.root][a.root] = true;
            if (++overlaps > kMaxOverlapWarnings) continue;
            site(a.root, "overlaps object " + std::to_string(s.ids[b.root]) + " \"" +
                             s.roots[b.root]->name() + "\" by " + num(depth) +
                             " at the start (more than " + num(kOverlapTolerance) +
                             "): the two are thrown apart on the first physics step");
        }
    if (overlaps > kMaxOverlapWarnings)
        warnings.add(s.file, std::to_string(overlaps - kMaxOverlapWarnings) +
                                 " more pairs of bodies overlap at the start (" +
                                 std::to_string(overlaps) + " in all)");
}

namespace {
// Initialising this constant is what registers the check; its value is not read afterwards.
[[maybe_unused]] const bool registered = engine::addSceneWarningCheck(&checkLevel);
}

} // namespace levelcheck
