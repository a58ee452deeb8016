// The content check's look at colliders: every collider's shape as the physics will build it at
// the first step, where a refused shape leaves its object without a collider (a floor or an egg
// lost without a word).
#include "engine/content/ContentWarnings.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace engine {

namespace {

void checkShapes(const TreeUnderCheck& tree, ErrorList& errors) {
    for (auto* c : tree.root.getComponentsInChildren<Collider>(true)) {
        std::string err = c->checkShape();
        if (!err.empty())
            errors.add(
                {tree.file, objectSite(tree, c->gameObject()), c->gameObject()->name(), err});
    }
}

[[maybe_unused]] const bool registered = addBuiltTreeCheck(&checkShapes);

} // namespace

} // namespace engine
