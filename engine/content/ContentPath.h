#pragma once
// Finds a content file by its path under a content folder (no extension) and a list of
// extensions, through the content module's resolver (which refuses paths leaving the root).
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine::content {

// The content root in use.
std::string contentDir();
// The file for `path` under `contentDir()/sub/` with the first extension that exists, or ""
// (also for paths that try to leave the content folder).
std::string findContent(std::string_view sub, std::string_view path,
                        std::initializer_list<std::string_view> exts);

} // namespace engine::content
