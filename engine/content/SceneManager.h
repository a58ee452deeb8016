#pragma once
// Scene changes: by name or build index, taking effect at the end of the frame. Objects marked
// to survive are kept; every other object is destroyed (onDestroy runs) before the new
// scene's objects wake. A scene with any error is refused and the current one runs on.
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/BuildList.h"
#include "engine/content/ContentError.h"

namespace engine {

class Engine;
struct JsonDoc;

// Listeners with ids, so one can leave before its owner goes.
template <class... A> class Listeners {
public:
    int add(std::function<void(A...)> fn) {
        list_.push_back({next_, std::move(fn)});
        return next_++;
    }
    void remove(int id) {
        std::erase_if(list_, [id](auto& e) { return e.first == id; });
    }
    void clear() { list_.clear(); }
    size_t size() const { return list_.size(); }
    void operator()(A... a) {
        auto copy = list_; // a listener may add or remove listeners
        for (auto& entry : copy) {
            int id = entry.first;
            if (std::any_of(list_.begin(), list_.end(), [id](auto& e) { return e.first == id; }))
                entry.second(a...);
        }
    }

private:
    std::vector<std::pair<int, std::function<void(A...)>>> list_;
    int next_ = 1;
};

class SceneManager {
public:
    explicit SceneManager(Engine& engine);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // Requests a change at the end of this frame; a later request in the same frame wins.
    // A name missing from build.json is logged and ignored.
    void loadScene(const std::string& name);
    void loadScene(int buildIndex);
    // Changes now (tests, the app's first scene); not from a component's hook, as it destroys
    // objects at once; game code uses loadScene. False, with the errors logged and kept in
    // lastErrors(), when the scene was refused.
    bool loadSceneNow(const std::string& name);
    bool loadSceneNow(int buildIndex);
    bool hasPendingLoad() const { return pending_.has_value(); }

    // Plays the map `file` (a path anywhere on disk) as the scene at build index `index`, under
    // the scene name `name`: every load of that index or name reads the file again (a restart
    // shows the map as it was saved last), whatever the build list holds there. Its templates
    // resolve from the content folder. An empty `file` ends it.
    void setMapFile(int index, const std::string& name, const std::string& file);
    const std::string& mapFile() const { return mapFile_; }
    // True when loading `index` finds a scene: one of the build list, or the map file's.
    bool hasSceneAt(int index);

    std::string activeSceneName() const { return activeName_; }
    int activeSceneIndex() const { return activeIndex_; } // -1 before the first scene
    int sceneCountInBuildSettings();
    std::string sceneNameAt(int index);        // "" out of range
    int buildIndexOf(const std::string& name); // -1 when not listed

    // build.json, read on first use from the content root.
    const BuildList& buildList();
    // Replaces the build list (tests); reloadBuildList() reads the file again.
    void setBuildList(BuildList list);
    void reloadBuildList();

    // The active scene's map properties (name -> value as the map holds it).
    const nlohmann::json& sceneProperties() const { return properties_; }
    const ErrorList& lastErrors() const { return lastErrors_; }

    // Runs after a scene's objects woke, before any of them starts: (name, build index).
    Listeners<const std::string&, int> onSceneLoaded;

private:
    bool loadFile(const std::string& name, int index);
    bool loadDoc(const JsonDoc& doc, const std::string& name, int index);
    bool isMapScene(const std::string& name) const { return !mapFile_.empty() && name == mapName_; }

    Engine& engine_;
    int hook_ = 0;
    std::optional<BuildList> build_;
    ErrorList buildErrors_;
    std::optional<std::string> pending_;
    std::string mapFile_; // see setMapFile
    std::string mapName_;
    int mapIndex_ = -1;
    std::string activeName_;
    int activeIndex_ = -1;
    nlohmann::json properties_ = nlohmann::json::object();
    ErrorList lastErrors_;
};

// The current engine's scene manager, made on first use.
SceneManager& scenes();

} // namespace engine
