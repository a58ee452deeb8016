#include "engine/content/BuildList.h"

#include <algorithm>
#include <set>

#include "engine/content/Reader.h"
#include "engine/content/Resources.h"

namespace engine {

// An unlisted scene gives -1, which checkContent takes as missing from build.json. With scenes
// {"a", "b"}, "b" gives 1.
int BuildList::indexOf(const std::string& scene) const {
    auto it = std::find(scenes.begin(), scenes.end(), scene);
    return it == scenes.end() ? -1 : static_cast<int>(it - scenes.begin());
}

// "Untagged" is known without being listed, even when `tags` is empty.
bool BuildList::hasTag(const std::string& tag) const {
    return tag == "Untagged" || std::find(tags.begin(), tags.end(), tag) != tags.end();
}

int BuildList::sortingLayerIndex(const std::string& layer) const {
    auto it = std::find(sortingLayers.begin(), sortingLayers.end(), layer);
    return it == sortingLayers.end() ? -1 : static_cast<int>(it - sortingLayers.begin());
}

namespace {
std::vector<std::string> names(const content::Reader& r, const char* key, ErrorList& errors,
                               const std::string& file, bool asPaths) {
    std::vector<std::string> out;
    const nlohmann::json* a = r.find(key);
    if (!a) return out;
    if (!a->is_array()) {
        r.wrong(key, "a list of names");
        return out;
    }
    std::set<std::string> seen;
    for (size_t i = 0; i < a->size(); ++i) {
        const nlohmann::json& e = (*a)[i];
        std::string where = std::string("\"") + key + "\" entry " + std::to_string(i);
        if (!e.is_string() || e.get<std::string>().empty()) {
            errors.add(file, where + ": expected a name, got " + shortJson(e));
            continue;
        }
        std::string n = e.get<std::string>();
        if (asPaths && !Resources::isSafePath(n))
            errors.add(file, where + ": \"" + n + "\" is not a plain scene name");
        else if (!seen.insert(n).second)
            errors.add(file, where + ": \"" + n + "\" is listed twice");
        out.push_back(n);
    }
    return out;
}
} // namespace

BuildList parseBuildList(const nlohmann::json& j, const std::string& file, ErrorList& errors) {
    BuildList b;
    size_t before = errors.size();
    if (!j.is_object()) {
        errors.add(file, "expected an object with \"scenes\", \"sortingLayers\", \"tags\", "
                         "\"settings\"");
        return b;
    }
    const content::Site site{file, "", ""};
    const content::Reader r(j, site, errors);
    r.onlyKeys({"scenes", "sortingLayers", "tags", "settings"},
               "build.json has scenes, sortingLayers, tags, settings");
    b.scenes = names(r, "scenes", errors, file, true);
    b.sortingLayers = names(r, "sortingLayers", errors, file, false);
    b.tags = names(r, "tags", errors, file, false);
    if (r.read("settings", b.settings, "an object", [](const nlohmann::json& v, nlohmann::json& o) {
            o = v;
            return v.is_object();
        })) {
        // Link addresses and service identifiers are texts the game hands on as they are.
        for (const char* group : {"links", "services"}) {
            auto g = b.settings.find(group);
            if (g == b.settings.end()) continue;
            const std::string where = std::string("\"settings\" \"") + group + "\"";
            if (!g->is_object()) {
                errors.add(file,
                           where + " must be an object of names and texts, got " + shortJson(*g));
                continue;
            }
            for (auto& [k, v] : g->items())
                if (!v.is_string())
                    errors.add(file,
                               where + " \"" + k + "\": expected a text, got " + shortJson(v));
        }
    }
    if (b.scenes.empty() && errors.size() == before) errors.add(file, "\"scenes\" lists no scene");
    if (errors.size() != before) return BuildList{};
    return b;
}

BuildList loadBuildList(ErrorList& errors) {
    auto doc = resources().loadJson("build.json");
    if (!doc->ok()) {
        errors.append(doc->errors);
        return {};
    }
    return parseBuildList(doc->json, doc->file, errors);
}

} // namespace engine
