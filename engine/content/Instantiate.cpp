/*
 * Builds a template in the current engine, places its root and only then wakes the tree.
 */
#include "engine/content/Instantiate.h"

#include "engine/content/Loader.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Engine.h"

namespace engine {

GameObject* instantiate(const std::string& templatePath, Vec3 position, float rotation,
                        GameObject* parent) {
    Engine& eng = Engine::current();
    ErrorList errors;
    const BuildList& bl = scenes().buildList();
    content::Builder b(eng, errors, bl.tags.empty() ? nullptr : &bl);
    GameObject* root = b.buildTemplate(templatePath, parent, {"instantiate", "", ""});
    if (!root) {
        errors.log();
        return nullptr;
    }
    // The template root's own offset is kept: own position (0, 1, 0) and `position` (5, 0, 0) give
    // (5, 1, 0).
    Vec3 own = root->localPosition();
    float ownRot = root->localRotation();
    if (parent) {
        root->setPosition(position + own);
        root->setRotation(rotation + ownRot);
    } else {
        // Without a parent, local and world placement are the same.
        root->setLocalPositionAndRotation(position + own, rotation + ownRot);
    }
    // Waking comes last, so components already see their final position when they wake.
    eng.awakeTree(root);
    return root;
}

GameObject* instantiate(const TemplateRef& ref, Vec3 position, float rotation, GameObject* parent) {
    return instantiate(ref.path, position, rotation, parent);
}

} // namespace engine
