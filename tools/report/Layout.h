#pragma once
// A level's layout as the report compares it: every piece the map places (ground, bodies,
// eggs, joints, areas) by its template and where it stands, without the camera, the
// controller, the background, the tutorial's hands and the icons. Two levels whose layouts
// lie closer than the near-copy threshold are one level twice.
#include <cstddef>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace report {

struct Piece {
    std::string kind; // its template: "objects/stone"
    float x = 0, y = 0;
    float rotation = 0; // degrees
    bool fixed = false; // ground and rock: the stage the structure stands on
};

struct Layout {
    bool ok = false;
    std::string error; // the first load error, when it did not build
    std::vector<Piece> pieces;
    std::vector<std::string> icons; // the bar's icon templates, left to right
    int movable = 0;                // pieces with a body that moves, eggs not counted
    int eggs = 0;
};

// Builds the map `file` (anywhere on disk) in an engine of its own, without running it.
Layout readLayout(const std::string& file);

nlohmann::json toJson(const Layout& l);
Layout layoutFromJson(const nlohmann::json& j);

// How unlike two layouts are: 0 the same pieces in the same places, 1 nothing in common.
// Pieces are matched by kind, each pair costing its distance (a unit away or a quarter turn
// apart costs all of it); a piece without a partner costs 1; ground and rock weigh half. The
// structure may also be shifted sideways onto the other's and the whole level mirrored: a
// copy moved or turned about is still a copy.
double layoutDistance(const Layout& a, const Layout& b);

// Below this distance two levels are near-copies (see docs/LEVELS.md): one piece of ten
// moved away, or a few nudged, but not two levels that only share the ground.
constexpr double kNearCopyDistance = 0.2;

struct Pair {
    size_t a = 0, b = 0; // indices into the list given
    double distance = 0;
};
// Every pair of the layouts that loaded, closest first.
std::vector<Pair> closestPairs(const std::vector<Layout>& layouts);

} // namespace report
