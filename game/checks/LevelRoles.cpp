#include "game/checks/LevelRoles.h"

#include <utility>
#include <vector>

namespace levelcheck {

namespace {
std::vector<std::pair<Role, RoleTest>>& tests() {
    static std::vector<std::pair<Role, RoleTest>> all;
    return all;
}
} // namespace

bool addRole(Role role, RoleTest test) {
    tests().push_back({role, test});
    return true;
}

bool hasRole(const engine::GameObject& o, Role role) {
    for (auto& [r, test] : tests())
        if (r == role && test(o)) return true;
    return false;
}

} // namespace levelcheck
