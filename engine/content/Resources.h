#pragma once
// Resources by path under the content folder. The root is $TD_CONTENT_DIR, else a `content/`
// or `share/tumbledown/` folder next to the executable or above it (the installed layout),
// else a `content/` above the working directory, else the source tree's.
// Paths are UTF-8 and relative to that root; ".." and absolute paths are refused so nothing
// outside the content folder is ever read.
#include <initializer_list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/ContentError.h"
#include "engine/core/Fields.h"

namespace engine {

// A parsed JSON file (a template, a map, the build list) as the cache keeps it.
struct JsonDoc {
    std::string file; // the path used in error messages
    nlohmann::json json;
    ErrorList errors; // parse errors; `json` is null when there are any
    bool ok() const { return errors.empty(); }
};

// Parses `text`; a syntax error names the line and column, a number out of range also its
// key, and a document nested deeper than `kMaxJsonDepth` is refused before any value is built
// (copying or printing a deep value recurses once per level).
constexpr int kMaxJsonDepth = 256;
std::shared_ptr<const JsonDoc> parseJsonDoc(const std::string& text, const std::string& file);
// The JSON file at `path` (anywhere on disk, not cached), named `shown` in its errors.
std::shared_ptr<const JsonDoc> readJsonFile(const std::string& path, const std::string& shown);

// `j` as JSON text for a message, cut after about `limit` characters without ever printing
// the whole of a large or deep value.
std::string shortJson(const nlohmann::json& j, size_t limit = 40);

class Resources {
public:
    static Resources& instance();

    // The content root (absolute). Setting it forgets everything cached.
    const std::string& root();
    void setRoot(const std::string& dir);
    // Finds the root again from the environment (what a fresh process would pick).
    void resetRoot();

    // True for a relative path without "..", "." or empty parts.
    static bool isSafePath(std::string_view path);

    // The file for `path` (relative to the root) with the first of `extensions` that exists
    // (".svg" or "svg"); `path` itself when it names a file. Empty when none exists or the
    // path is unsafe.
    std::optional<std::string> find(const std::string& path,
                                    std::initializer_list<const char*> extensions = {});
    std::optional<std::string> find(const std::string& path,
                                    const std::vector<std::string>& extensions);
    // The whole file at `path` (relative to the root), or empty.
    std::optional<std::string> readText(const std::string& path);

    // Where asset fields of each kind live: the folder under the root and the extensions
    // tried in order. Modules that load a kind may change its entry.
    struct Kind {
        std::string folder;
        std::vector<std::string> extensions;
    };
    const Kind* kind(FieldType type) const;
    std::optional<std::string> findAsset(FieldType type, const std::string& path);

    // Templates: "sliderPause" is templates/sliderPause.json. Parsed once and cached; a
    // missing or malformed file gives a document with errors.
    std::shared_ptr<const JsonDoc> loadTemplate(const std::string& path);
    bool templateExists(const std::string& path);
    // Any JSON file by its path relative to the root (maps, build.json), cached the same way.
    std::shared_ptr<const JsonDoc> loadJson(const std::string& path);
    void clearCache();

private:
    Resources();
    std::string root_;
    std::unordered_map<int, Kind> kinds_;
    std::unordered_map<std::string, std::shared_ptr<const JsonDoc>> cache_;
    std::recursive_mutex mutex_;
};

inline Resources& resources() {
    return Resources::instance();
}

} // namespace engine
