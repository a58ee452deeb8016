#pragma once
// Bodies piled into each other where a scene starts. Box2D makes a contact for every pair of
// overlapping fixtures on the first step and pushes them all apart at once; a few hundred eggs
// stacked on one spot make that single step take seconds, two thousand take minutes, and a
// step cannot be cut short. Scenes are counted before they start: one past the limit is
// refused at load and by `--check-content` (a registered scene error check).
#include <cstddef>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

// Measured on the development machine (eggs/egg stacked at one point above a floor, the first
// step of 0.02 s): 50 eggs (1,225 pairs) 14 ms, 80 (3,160) 45 ms, 90 (4,005) 60 ms, 100 (4,950)
// 82 ms, 200 (19,900) 0.5 s, 400 (79,800) 3 s, 800 (319,600) 30 s, 2,000 (1,999,000) more
// than ten minutes. The first step passes 50 ms near 3,500 pairs; the limit leaves a slower
// computer room to spare. The levels of content/ start with at most 14.
constexpr size_t kMaxStartOverlaps = 1000;
// Counting stops here: the message gives a figure, and the count stays a few milliseconds.
constexpr size_t kOverlapCountCap = 4 * kMaxStartOverlaps;

struct StartOverlaps {
    size_t pairs = 0;              // pairs of bodies found overlapping, at most the cap asked for
    bool capped = false;           // counting stopped at the cap: there are at least `pairs`
    const GameObject* a = nullptr; // the bodies' objects of the first pair found
    const GameObject* b = nullptr;
};

// One pair of bodies pressed into each other where a scene starts.
struct StartOverlap {
    const GameObject* a = nullptr; // the object of the dynamic piece's collider (the first
                                   // found of two dynamic ones): the one to move
    const GameObject* b = nullptr; // the object of the other piece's collider
    float depth = 0;               // how far the two pieces press into each other
};

// Pairs of bodies under `roots` (active objects, enabled solid colliders, at their current
// transforms, as the physics will build them) whose shapes overlap or touch, where at least one
// of the two is dynamic: the pairs Box2D has to solve on the first step. Objects need not have
// woken. Stops once `cap` pairs were found.
StartOverlaps countStartOverlaps(const std::vector<GameObject*>& roots, size_t cap);
// The same pairs, found the same way, that press deeper than `deeperThan` into each other (a
// circle measured as a 16-gon), each body pair once with its first piece pair that does, in
// the order of the pieces under `roots`. Stops once `cap` pairs were found.
std::vector<StartOverlap> deepStartOverlaps(const std::vector<GameObject*>& roots, float deeperThan,
                                            size_t cap);

// How far two convex outlines (world space, either winding) press into each other; 0 or less
// when they are apart.
float penetration(const std::vector<Vec2>& a, const std::vector<Vec2>& b);

} // namespace engine
