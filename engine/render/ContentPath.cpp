/*
 * Turns a relative content name into the path of an existing file under the content directory,
 * trying the given extensions in order before the bare name.
 */
#include "engine/render/ContentPath.h"

#include <cstdlib>
#include <filesystem>

namespace engine::render {

std::string contentDir() {
    // A variable that is set but empty counts as unset.
    if (const char* d = std::getenv("TD_CONTENT_DIR"); d && *d) return d;
    return std::string(TD_SOURCE_DIR) + "/content";
}

std::string findContent(std::string_view sub, std::string_view path,
                        std::initializer_list<std::string_view> exts) {
    namespace fs = std::filesystem;
    if (path.empty()) return {};
    fs::path rel(std::string(path), fs::path::format::generic_format);
    if (rel.is_absolute()) return {};
    for (auto& part : rel)
        if (part == "..") return {};
    fs::path base = fs::path(contentDir()) / std::string(sub) / rel;
    std::error_code ec;
    for (auto ext : exts) {
        fs::path p = base;
        // Appends rather than replaces: "a.b" with ".png" is tried as "a.b.png".
        p += std::string(ext);
        if (fs::is_regular_file(p, ec)) return p.string();
    }
    if (rel.has_extension() && fs::is_regular_file(base, ec)) return base.string();
    return {};
}

} // namespace engine::render
