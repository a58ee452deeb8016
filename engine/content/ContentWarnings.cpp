/*
 * Keeps two process-wide lists of check functions, one for warnings and one for errors, and runs
 * them over a scene in order of registration.
 */
#include "engine/content/ContentWarnings.h"

#include <cstdio>

namespace engine {

namespace {
// A function-local static is built on the first call, so a check registering from another file's
// static initialiser finds the list ready whatever the initialisation order.
std::vector<SceneWarningCheck>& checks() {
    static std::vector<SceneWarningCheck> all;
    return all;
}
std::vector<SceneWarningCheck>& errorChecks() {
    static std::vector<SceneWarningCheck> all;
    return all;
}
} // namespace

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
