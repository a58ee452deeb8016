#include "engine/content/ContentWarnings.h"

#include <cstdio>

namespace engine {

namespace {
std::vector<SceneWarningCheck>& checks() {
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

void printContentWarnings(const ErrorList& warnings) {
    for (auto& w : warnings.all())
        std::printf("warning: %s\n", w.text().c_str());
}

} // namespace engine
