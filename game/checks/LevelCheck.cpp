#include "game/checks/LevelCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "engine/content/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/OverlapCount.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/checks/LevelRoles.h"
#include "game/core/ClassLevelController.h"
#include "game/core/ClassPicFon.h"

namespace levelcheck {

using engine::Vec2;
using Role = levelcheck::Role;

namespace {
constexpr const char* kLevelPrefix = "level_";
} // namespace

std::string levelSceneName(int number) {
    char name[32];
    std::snprintf(name, sizeof name, "%s%03d", kLevelPrefix, number);
    return name;
}

int levelNumber(const std::string& sceneName) {
    const std::string prefix = kLevelPrefix;
    if (sceneName.size() <= prefix.size() || sceneName.rfind(prefix, 0) != 0) return -1;
    int n = 0;
    for (size_t i = prefix.size(); i < sceneName.size(); ++i) {
        if (sceneName[i] < '0' || sceneName[i] > '9' || n > 100000) return -1;
        n = n * 10 + (sceneName[i] - '0');
    }
    return n;
}

int levelCount() {
    auto& sm = engine::scenes();
    int n = 0;
    while (n + 1 < sm.sceneCountInBuildSettings() && levelNumber(sm.sceneNameAt(n + 1)) == n + 1)
        ++n;
    return n;
}

namespace {

// A circle is tested as a 16-gon: close enough for a tolerance of centimetres.
std::vector<Vec2> circleOutline(Vec2 c, float r) {
    std::vector<Vec2> out;
    for (int i = 0; i < 16; ++i) {
        float a = static_cast<float>(i) * 6.2831853f / 16;
        out.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return out;
}

struct Piece {
    std::vector<Vec2> outline; // world space, convex
    bool dynamic;
    size_t root; // index into the scene's roots
};

struct Box {
    float minX, minY, maxX, maxY;
};

Box bounds(const std::vector<Vec2>& pts) {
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
    bool camera = false, icon = false;
    for (auto& [o, r] : objects) {
        if (auto* c = o->getComponent<ClassLevelController>()) controller = c;
        camera = camera || o->getComponent<engine::Camera>();
        icon = icon || hasRole(*o, Role::DisasterIcon);
    }
    if (!controller)
        warnings.add(s.file, "no level controller: nothing runs the level (place a "
                             "\"LevelController\" object)");
    if (!camera)
        warnings.add(s.file, "no main camera: nothing is shown (place a \"MainCamera\" object)");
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

    // Colliders in world space, for the camera's view.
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
                Piece p{{}, rb && rb->enabled() && rb->type() == engine::BodyType::Dynamic, r};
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

    // Bodies pressed into each other at the start are thrown apart on the first step: found as
    // the physics counts the pairs it refuses a crowded scene for, told once for two roots.
    std::vector<std::vector<bool>> told(s.roots.size(), std::vector<bool>(s.roots.size(), false));
    auto rootIndex = [&](const engine::GameObject* o) {
        while (o->parent())
            o = o->parent();
        return static_cast<size_t>(std::find(s.roots.begin(), s.roots.end(), o) - s.roots.begin());
    };
    int overlaps = 0;
    for (const engine::StartOverlap& pair :
         engine::deepStartOverlaps(s.roots, kOverlapTolerance, engine::kOverlapCountCap)) {
        const size_t a = rootIndex(pair.a), b = rootIndex(pair.b);
        if (a >= s.roots.size() || b >= s.roots.size() || told[a][b]) continue;
        told[a][b] = told[b][a] = true;
        if (++overlaps > kMaxOverlapWarnings) continue;
        site(a, "overlaps object " + std::to_string(s.ids[b]) + " \"" + s.roots[b]->name() +
                    "\" by " + num(pair.depth) + " at the start (more than " +
                    num(kOverlapTolerance) +
                    "): the two are thrown apart on the first physics step");
    }
    if (overlaps > kMaxOverlapWarnings)
        warnings.add(s.file, std::to_string(overlaps - kMaxOverlapWarnings) +
                                 " more pairs of bodies overlap at the start (" +
                                 std::to_string(overlaps) + " in all)");
}

namespace {

// A collider that takes part in contacts: enabled, solid and of a shape the physics builds.
bool solid(const engine::GameObject& o) {
    for (auto* c : o.getComponentsInChildren<engine::Collider>(false)) {
        std::vector<engine::ColliderShape> shapes;
        if (c->enabled() && !c->isTrigger && c->localShapes(shapes).empty() && !shapes.empty())
            return true;
    }
    return false;
}

} // namespace

void checkLevelHolds(const engine::SceneUnderCheck& s, engine::ErrorList& errors) {
    if (levelNumber(s.name) < 0) return;
    bool egg = false, ground = false;
    for (auto* root : s.roots) {
        std::vector<const engine::GameObject*> tree;
        walk(root, tree);
        for (auto* o : tree) {
            egg = egg || (hasRole(*o, Role::Egg) && solid(*o));
            ground = ground || ((o->tag() == "ground" || o->tag() == "rock") && solid(*o));
        }
    }
    if (!egg)
        errors.add(s.file, "no egg with a collider: the level is won before it starts (place "
                           "\"eggs/egg\")");
    if (!ground)
        errors.add(s.file, "no ground: no object tagged \"ground\" or \"rock\" has a collider, "
                           "so everything falls (place a \"ground/...\" object)");
}

void checkPreloaderGoesOn(const engine::SceneUnderCheck& s, engine::ErrorList& errors) {
    if (!s.buildList || s.buildList->indexOf(kPreloaderGoesTo) >= 0) return;
    for (size_t r = 0; r < s.roots.size(); ++r) {
        std::vector<const engine::GameObject*> tree;
        walk(s.roots[r], tree);
        for (auto* o : tree)
            if (hasRole(*o, Role::Preloader)) {
                errors.add({s.file, std::to_string(s.ids[r]), s.roots[r]->name(),
                            std::string("the preloader goes on to \"") + kPreloaderGoesTo +
                                "\", which build.json does not list: the game would stay here"});
                return;
            }
    }
}

namespace {
[[maybe_unused]] const bool registered = engine::addSceneWarningCheck(&checkLevel);
[[maybe_unused]] const bool holds = engine::addSceneErrorCheck(&checkLevelHolds);
[[maybe_unused]] const bool goesOn = engine::addSceneErrorCheck(&checkPreloaderGoesOn);
} // namespace

} // namespace levelcheck
