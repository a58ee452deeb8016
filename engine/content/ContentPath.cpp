/*
 * Joins folder and path, asks the shared Resources for a matching file, and turns "not found" into
 * an empty string.
 */
#include "engine/content/ContentPath.h"

#include <vector>

#include "engine/content/Resources.h"

namespace engine::content {

std::string contentDir() {
    return Resources::instance().root();
}

std::string findContent(std::string_view sub, std::string_view path,
                        std::initializer_list<std::string_view> exts) {
    // Without this, only the folder name and a slash would be looked up.
    if (path.empty()) return {};
    std::vector<std::string> e(exts.begin(), exts.end());
    auto f = Resources::instance().find(std::string(sub) + "/" + std::string(path), e);
    return f ? *f : std::string();
}

} // namespace engine::content
