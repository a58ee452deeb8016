#pragma once
// Creating objects from templates at run time.
#include <string>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

// Builds the template's whole tree, places its root at `position` and `rotation` (added to the
// root's own, in world space; under `parent` when given), wakes every component and returns
// the root. Null, with the errors logged naming the template, when it cannot be built.
GameObject* instantiate(const std::string& templatePath, Vec3 position = {}, float rotation = 0,
                        GameObject* parent = nullptr);
GameObject* instantiate(const TemplateRef& ref, Vec3 position = {}, float rotation = 0,
                        GameObject* parent = nullptr);

} // namespace engine
