#include "engine/content/SceneManager.h"

#include "engine/content/ContentWarnings.h"
#include "engine/content/Loader.h"
#include "engine/content/Resources.h"
#include "engine/content/TiledScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

SceneManager::SceneManager(Engine& engine) : engine_(engine) {
    hook_ = engine_.addHook(Phase::FrameEnd, [this] {
        if (!pending_) return;
        // The request is taken out before loading, so a loadScene made by a waking object or an
        // onSceneLoaded listener stays pending for a later FrameEnd instead of being wiped here.
        std::string name = std::move(*pending_);
        pending_.reset();
        loadSceneNow(name);
    });
}

SceneManager::~SceneManager() {
    // The hook's lambda holds `this`, so it must not outlive the manager.
    engine_.removeHook(hook_);
}

const BuildList& SceneManager::buildList() {
    if (!build_) {
        buildErrors_.clear();
        build_ = loadBuildList(buildErrors_);
        buildErrors_.log();
    }
    return *build_;
}

void SceneManager::setBuildList(BuildList list) {
    build_ = std::move(list);
    buildErrors_.clear();
}

void SceneManager::reloadBuildList() {
    build_.reset();
}

int SceneManager::sceneCountInBuildSettings() {
    return static_cast<int>(buildList().scenes.size());
}

std::string SceneManager::sceneNameAt(int index) {
    const auto& s = buildList().scenes;
    return index >= 0 && index < static_cast<int>(s.size()) ? s[static_cast<size_t>(index)] : "";
}

int SceneManager::buildIndexOf(const std::string& name) {
    if (isMapScene(name)) return mapIndex_;
    return buildList().indexOf(name);
}

void SceneManager::setMapFile(int index, const std::string& name, const std::string& file) {
    mapFile_ = file;
    mapName_ = file.empty() ? "" : name;
    mapIndex_ = file.empty() ? -1 : index;
}

bool SceneManager::hasSceneAt(int index) {
    return (!mapFile_.empty() && index == mapIndex_) ||
           (index >= 0 && index < sceneCountInBuildSettings());
}

void SceneManager::loadScene(const std::string& name) {
    if (buildIndexOf(name) < 0) {
        log::error("build.json: scene \"{}\" is not in the scene list; the change is ignored",
                   name);
        return;
    }
    pending_ = name;
}

void SceneManager::loadScene(int buildIndex) {
    if (!mapFile_.empty() && buildIndex == mapIndex_) {
        pending_ = mapName_;
        return;
    }
    std::string name = sceneNameAt(buildIndex);
    if (name.empty()) {
        log::error("build.json: no scene at index {} (the list holds {}); the change is ignored",
                   buildIndex, sceneCountInBuildSettings());
        return;
    }
    pending_ = name;
}

bool SceneManager::loadSceneNow(int buildIndex) {
    if (!mapFile_.empty() && buildIndex == mapIndex_) return loadFile(mapName_, mapIndex_);
    std::string name = sceneNameAt(buildIndex);
    if (name.empty()) {
        lastErrors_.clear();
        lastErrors_.add("build.json", "no scene at index " + std::to_string(buildIndex) +
                                          " (the list holds " +
                                          std::to_string(sceneCountInBuildSettings()) + ")");
        lastErrors_.log();
        return false;
    }
    return loadFile(name, buildIndex);
}

bool SceneManager::loadSceneNow(const std::string& name) {
    int index = buildIndexOf(name);
    if (index < 0) {
        lastErrors_.clear();
        lastErrors_.add(BuildList::sceneFile(name),
                        "scene \"" + name + "\" is missing from build.json");
        lastErrors_.log();
        return false;
    }
    return loadFile(name, index);
}

bool SceneManager::loadFile(const std::string& name, int index) {
    lastErrors_.clear();
    if (!isMapScene(name))
        return loadDoc(*resources().loadJson(BuildList::sceneFile(name)), name, index);
    // The map file is read afresh each time: it is being edited.
    return loadDoc(*readJsonFile(mapFile_, mapFile_), name, index);
}

bool SceneManager::loadDoc(const JsonDoc& doc, const std::string& name, int index) {
    const BuildList& bl = buildList();

    // Everything is staged first; the running scene is only touched once all of it loaded.
    std::vector<GameObject*> old;
    for (auto* r : engine_.roots())
        if (!r->survivesSceneChange() && !r->isDestroying()) old.push_back(r);
    content::Builder builder(engine_, lastErrors_, bl.tags.empty() ? nullptr : &bl);
    content::StagedScene staged;
    bool built = content::buildTiledScene(doc, builder, staged);
    if (built) {
        // Scenes that build but cannot run (see ContentWarnings.h), before anything wakes.
        const size_t before = lastErrors_.size();
        findSceneErrors({doc.file, name, &bl, engine_, staged.roots, staged.ids}, lastErrors_);
        built = lastErrors_.size() == before;
        if (!built)
            for (auto* r : staged.roots)
                engine_.destroy(r);
    }
    if (!built) {
        lastErrors_.log();
        if (activeName_.empty())
            log::error("scene \"{}\" was refused; no scene was running", name);
        else
            log::error("scene \"{}\" was refused; \"{}\" runs on", name, activeName_);
        return false;
    }

    for (auto* r : old)
        engine_.destroy(r);
    engine_.flushDestroyed();
    activeName_ = name;
    activeIndex_ = index;
    properties_ = staged.properties;
    for (auto* r : staged.roots)
        engine_.awakeTree(r);
    onSceneLoaded(activeName_, activeIndex_);
    return true;
}

SceneManager& scenes() {
    Engine& e = Engine::current();
    if (auto* s = e.service<SceneManager>()) return *s;
    // First call for this engine: the manager is made as the engine's own and registered, so later
    // calls return at the lookup above.
    auto& s = e.own<SceneManager>(e);
    e.setService<SceneManager>(&s);
    return s;
}

} // namespace engine
