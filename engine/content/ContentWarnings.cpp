#include "engine/content/ContentWarnings.h"

#include <cstdio>

#include "engine/core/GameObject.h"

namespace engine {

namespace {
std::vector<SceneWarningCheck>& checks() {
    static std::vector<SceneWarningCheck> all;
    return all;
}
std::vector<SceneWarningCheck>& errorChecks() {
    static std::vector<SceneWarningCheck> all;
    return all;
}
std::vector<BuiltTreeCheck>& treeChecks() {
    static std::vector<BuiltTreeCheck> all;
    return all;
}
std::vector<ContentFileKind>& fileKinds() {
    static std::vector<ContentFileKind> all;
    return all;
}
std::vector<std::pair<int, FuzzReader>>& fuzzReaders() {
    static std::vector<std::pair<int, FuzzReader>> all;
    return all;
}
} // namespace

bool addBuiltTreeCheck(BuiltTreeCheck check) {
    treeChecks().push_back(check);
    return true;
}

void checkBuiltTree(const TreeUnderCheck& tree, ErrorList& errors) {
    for (auto check : treeChecks())
        check(tree, errors);
}

std::string objectSite(const TreeUnderCheck& tree, const GameObject* o) {
    std::string path;
    for (; o && o != &tree.root; o = o->parent())
        path = path.empty() ? o->name() : o->name() + "/" + path;
    if (tree.id.empty()) return path.empty() ? "(root)" : path;
    return path.empty() ? tree.id : tree.id + "/" + path;
}

bool addContentFileCheck(const char* folder, const char* ext, ContentFileCheck check) {
    fileKinds().push_back({folder, ext, check});
    return true;
}

const std::vector<ContentFileKind>& contentFileKinds() {
    return fileKinds();
}

bool addFuzzReader(int kind, FuzzReader read) {
    fuzzReaders().push_back({kind, read});
    return true;
}

FuzzReader fuzzReader(int kind) {
    for (auto& [k, read] : fuzzReaders())
        if (k == kind) return read;
    return nullptr;
}

bool addSceneWarningCheck(SceneWarningCheck check) {
    checks().push_back(check);
    return true;
}

void warnAboutScene(const SceneUnderCheck& scene, ErrorList& warnings) {
    for (auto check : checks())
        check(scene, warnings);
}

bool addSceneErrorCheck(SceneWarningCheck check) {
    errorChecks().push_back(check);
    return true;
}

void findSceneErrors(const SceneUnderCheck& scene, ErrorList& errors) {
    for (auto check : errorChecks())
        check(scene, errors);
}

void printContentWarnings(const ErrorList& warnings) {
    for (auto& w : warnings.all())
        std::printf("warning: %s\n", w.text().c_str());
}

} // namespace engine
