#include "tools/report/Layout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/content/BuildList.h"
#include "engine/content/Loader.h"
#include "engine/content/Resources.h"
#include "engine/content/TiledScene.h"
#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/eggs/Egg.h"

namespace report {

namespace {

// A piece this far from its partner, or turned this much, is no partner at all.
constexpr float kFarUnits = 1.0f;
constexpr float kFarDegrees = 90.0f;
constexpr double kFixedWeight = 0.5;

bool startsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

bool isScaffold(const std::string& kind) {
    return kind.empty() || kind == "MainCamera" || kind == "LevelController" ||
           startsWith(kind, "fons/") || startsWith(kind, "icons/") || startsWith(kind, "tutorial/");
}

bool isFixed(const std::string& kind) {
    return startsWith(kind, "ground/") || kind == "world/rock" || kind == "objects/rockOutline" ||
           kind == "objects/rockLine";
}

double weight(const Piece& p) {
    return p.fixed ? kFixedWeight : 1.0;
}

float turn(float a, float b) {
    float d = std::fmod(std::fabs(a - b), 360.0f);
    return d > 180 ? 360 - d : d;
}

double pairCost(const Piece& p, const Piece& q) {
    const double far =
        std::hypot(p.x - q.x, p.y - q.y) / kFarUnits + turn(p.rotation, q.rotation) / kFarDegrees;
    return std::min(1.0, far);
}

// Matches pieces of a kind, cheapest pairs first, and returns the weighted cost of the match.
double matchCost(const std::vector<Piece>& a, const std::vector<Piece>& b) {
    struct Option {
        double cost;
        size_t i, j;
    };
    std::vector<Option> options;
    for (size_t i = 0; i < a.size(); ++i)
        for (size_t j = 0; j < b.size(); ++j)
            if (a[i].kind == b[j].kind) {
                const double c = pairCost(a[i], b[j]);
                if (c < 1) options.push_back({c, i, j});
            }
    std::sort(options.begin(), options.end(), [](const Option& x, const Option& y) {
        return x.cost != y.cost ? x.cost < y.cost : (x.i != y.i ? x.i < y.i : x.j < y.j);
    });
    std::vector<bool> usedA(a.size()), usedB(b.size());
    double cost = 0;
    for (const Option& o : options) {
        if (usedA[o.i] || usedB[o.j]) continue;
        usedA[o.i] = usedB[o.j] = true;
        cost += 2 * weight(a[o.i]) * o.cost;
    }
    for (size_t i = 0; i < a.size(); ++i)
        if (!usedA[i]) cost += weight(a[i]);
    for (size_t j = 0; j < b.size(); ++j)
        if (!usedB[j]) cost += weight(b[j]);
    return cost;
}

float structureCentreX(const std::vector<Piece>& ps) {
    double sum = 0;
    int n = 0;
    for (const auto& p : ps)
        if (!p.fixed) {
            sum += p.x;
            ++n;
        }
    return n ? static_cast<float>(sum / n) : 0.0f;
}

} // namespace

Layout readLayout(const std::string& file) {
    Layout out;
    engine::ErrorList errors;
    engine::ErrorList buildErrors;
    const engine::BuildList bl = engine::loadBuildList(buildErrors);
    auto doc = engine::readJsonFile(file, file);
    engine::Engine scratch;
    engine::content::Builder builder(scratch, errors, bl.tags.empty() ? nullptr : &bl);
    engine::content::StagedScene staged;
    if (!engine::content::buildTiledScene(*doc, builder, staged)) {
        out.error = errors.empty() ? "the map does not build" : errors.all().front().text();
        return out;
    }
    std::vector<std::pair<float, std::string>> icons;
    for (size_t i = 0; i < staged.roots.size(); ++i) {
        const std::string& kind = staged.types[i];
        const engine::GameObject* root = staged.roots[i];
        if (startsWith(kind, "icons/")) icons.push_back({root->position().x, kind});
        if (isScaffold(kind)) continue;
        Piece p;
        p.kind = kind;
        p.x = root->position().x;
        p.y = root->position().y;
        p.rotation = root->rotation();
        p.fixed = isFixed(kind);
        out.pieces.push_back(p);
        const bool egg = root->tag() == "egg" || root->getComponentInChildren<Egg>(true);
        if (egg) {
            ++out.eggs;
            continue;
        }
        for (auto* body : root->getComponentsInChildren<engine::Rigidbody2D>(true))
            if (body->type() == engine::BodyType::Dynamic) {
                ++out.movable;
                break;
            }
    }
    std::stable_sort(icons.begin(), icons.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [x, kind] : icons)
        out.icons.push_back(kind);
    out.ok = true;
    return out;
}

nlohmann::json toJson(const Layout& l) {
    nlohmann::json pieces = nlohmann::json::array();
    for (const auto& p : l.pieces)
        pieces.push_back({p.kind, p.x, p.y, p.rotation, p.fixed});
    return {{"ok", l.ok},       {"error", l.error},     {"pieces", pieces},
            {"icons", l.icons}, {"movable", l.movable}, {"eggs", l.eggs}};
}

Layout layoutFromJson(const nlohmann::json& j) {
    Layout l;
    if (!j.is_object()) return l;
    l.ok = j.value("ok", false);
    l.error = j.value("error", std::string());
    l.icons = j.value("icons", std::vector<std::string>{});
    l.movable = j.value("movable", 0);
    l.eggs = j.value("eggs", 0);
    if (j.contains("pieces") && j["pieces"].is_array())
        for (const auto& p : j["pieces"])
            if (p.is_array() && p.size() == 5)
                l.pieces.push_back({p[0].get<std::string>(), p[1].get<float>(), p[2].get<float>(),
                                    p[3].get<float>(), p[4].get<bool>()});
    return l;
}

double layoutDistance(const Layout& a, const Layout& b) {
    double total = 0;
    for (const auto& p : a.pieces)
        total += weight(p);
    for (const auto& p : b.pieces)
        total += weight(p);
    if (total <= 0) return 0;
    double best = std::numeric_limits<double>::infinity();
    for (bool mirror : {false, true}) {
        std::vector<Piece> other = b.pieces;
        if (mirror)
            for (auto& p : other) {
                p.x = -p.x;
                p.rotation = -p.rotation;
            }
        for (bool shift : {false, true}) {
            std::vector<Piece> moved = other;
            if (shift) {
                const float dx = structureCentreX(a.pieces) - structureCentreX(other);
                for (auto& p : moved)
                    if (!p.fixed) p.x += dx;
            }
            best = std::min(best, matchCost(a.pieces, moved));
        }
    }
    return best / total;
}

std::vector<Pair> closestPairs(const std::vector<Layout>& layouts) {
    std::vector<Pair> pairs;
    for (size_t i = 0; i < layouts.size(); ++i)
        for (size_t j = i + 1; j < layouts.size(); ++j)
            if (layouts[i].ok && layouts[j].ok)
                pairs.push_back({i, j, layoutDistance(layouts[i], layouts[j])});
    std::stable_sort(pairs.begin(), pairs.end(),
                     [](const Pair& x, const Pair& y) { return x.distance < y.distance; });
    return pairs;
}

} // namespace report
