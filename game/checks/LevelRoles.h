#pragma once
// What the level checks look for in a map, each told by the folder that knows it: an egg, a
// disaster icon, the preloader. The folders register their test from a static initialiser,
// so the checks include none of them.
#include "engine/core/GameObject.h"

namespace levelcheck {

enum class Role { Egg, DisasterIcon, Preloader };
using RoleTest = bool (*)(const engine::GameObject&);

// Registers how to tell an object of `role`; returns true so it can initialise a flag.
bool addRole(Role role, RoleTest test);
// Whether `o` plays `role` by any registered test.
bool hasRole(const engine::GameObject& o, Role role);

} // namespace levelcheck
