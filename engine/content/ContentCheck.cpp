#include "engine/content/ContentCheck.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <system_error>
#include <variant>

#include "engine/content/ContentPath.h"
#include "engine/content/ContentWarnings.h"
#include "engine/content/Loader.h"
#include "engine/content/SceneManager.h"
#include "engine/content/SoundCheck.h"
#include "engine/content/TiledScene.h"
#include "engine/content/TiledTemplate.h"
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Every clip a built object's fields name (lists of clips too), for the sound check.
void collectSounds(const TreeUnderCheck& tree, std::vector<content::SoundUse>* out) {
    if (!out) return;
    auto& registry = ComponentRegistry::global();
    std::vector<const GameObject*> objects{&tree.root};
    for (size_t i = 0; i < objects.size(); ++i) {
        const GameObject* o = objects[i];
        for (auto* k : o->children())
            objects.push_back(k);
        const std::string where = objectSite(tree, o);
        for (auto& c : o->components())
            for (const FieldInfo* f : registry.fields(c->typeName())) {
                const bool list = f->type == FieldType::List && f->elementType == FieldType::Clip;
                if (f->type != FieldType::Clip && !list) continue;
                FieldValue v = f->get(*c);
                auto add = [&](const FieldValue& e) {
                    if (auto* s = std::get_if<std::string>(&e.v); s && !s->empty())
                        out->push_back({tree.file, where, o->name(), c->typeName(), f->name, *s});
                };
                if (auto* l = std::get_if<FieldValue::List>(&v.v))
                    for (auto& e : *l)
                        add(e);
                else
                    add(v);
            }
    }
}

void checkTree(const TreeUnderCheck& tree, ErrorList& errors,
               std::vector<content::SoundUse>* sounds) {
    checkBuiltTree(tree, errors);
    collectSounds(tree, sounds);
}

// Builds in an engine of its own that never runs a frame, so nothing wakes.
void checkTemplate(const JsonDoc& doc, const std::string& path, const BuildList* bl,
                   ErrorList& errors, std::vector<content::SoundUse>* sounds = nullptr) {
    Engine scratch;
    content::Builder b(scratch, errors, bl);
    if (GameObject* root = b.buildTemplateDoc(doc, path, nullptr)) {
        const std::string id;
        checkTree({*root, doc.file, id}, errors, sounds);
    }
}

void checkScene(const JsonDoc& doc, const BuildList* bl, ErrorList& errors,
                ErrorList* warnings = nullptr, const std::string& name = "",
                std::vector<content::SoundUse>* sounds = nullptr) {
    Engine scratch;
    content::Builder b(scratch, errors, bl);
    content::StagedScene staged;
    if (!content::buildTiledScene(doc, b, staged)) return;
    for (size_t i = 0; i < staged.roots.size(); ++i) {
        const std::string id = std::to_string(staged.ids[i]);
        checkTree({*staged.roots[i], doc.file, id}, errors, sounds);
    }
    // What the scene manager refuses at load. A scene refused so gets no warnings: they would
    // only repeat the finding, once for every pair of a pile.
    const SceneUnderCheck scene{doc.file, name, bl, scratch, staged.roots, staged.ids};
    const size_t before = errors.size();
    findSceneErrors(scene, errors);
    if (warnings && errors.size() == before) warnAboutScene(scene, *warnings);
}

std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Returns paths relative to `dir`, subfolders included, such as "world1/a.tmj". A missing folder
// gives an empty list, and an iteration error ends the walk with what was found so far.
std::vector<std::string> filesUnder(const fs::path& dir, const std::string& ext) {
    std::vector<std::string> out;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return out;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::end(it);
         it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == ext)
            out.push_back(it->path().lexically_relative(dir).string());
    // Directory iteration has no fixed order; sorting keeps the report the same from run to run.
    std::sort(out.begin(), out.end());
    return out;
}

// Cuts by length without comparing the ending, so `s` is expected to end in `ext`: "world1/a.tmj"
// gives "world1/a". A string no longer than the extension comes back whole.
std::string stripExt(const std::string& s, const std::string& ext) {
    return s.size() > ext.size() ? s.substr(0, s.size() - ext.size()) : s;
}

} // namespace

namespace {

// The tags a template's object tree sets, with the file that sets them.
void templateTags(const nlohmann::json& node, int depth, std::set<std::string>& out) {
    // The depth limit matches the one in Builder::buildNode, which reports deeper nodes as errors.
    // A nested template is not followed, since its own file is visited by checkBuildList.
    if (!node.is_object() || depth > 64) return;
    if (auto t = node.find("tag"); t != node.end() && t->is_string())
        out.insert(t->get<std::string>());
    if (auto k = node.find("children"); k != node.end() && k->is_array())
        for (auto& c : *k)
            templateTags(c, depth + 1, out);
}

// Collects the string values of object properties named "tag", so {"name": "tag", "value": "Egg"}
// adds "Egg". Group layers hold further "layers" and are searched recursively, down to 32 levels;
// entries of an unexpected kind are skipped.
void mapTags(const nlohmann::json& layers, int depth, std::set<std::string>& out) {
    if (!layers.is_array() || depth > 32) return;
    for (auto& l : layers) {
        if (!l.is_object()) continue;
        if (auto g = l.find("layers"); g != l.end()) mapTags(*g, depth + 1, out);
        auto objs = l.find("objects");
        if (objs == l.end() || !objs->is_array()) continue;
        for (auto& o : *objs) {
            auto props = o.is_object() ? o.find("properties") : o.end();
            if (props == o.end() || !props->is_array()) continue;
            // is_object() has to be tested first, because value() throws on any other kind of
            // JSON.
            for (auto& p : *props)
                if (p.is_object() && p.value("name", nlohmann::json()) == "tag" &&
                    p.contains("value") && p["value"].is_string())
                    out.insert(p["value"].get<std::string>());
        }
    }
}

// The game starts in the first scene, which goes on to the others: a list of one keeps the
// player there for good.
void checkSceneOrder(const BuildList& bl, const std::string& file, ErrorList& errors) {
    if (bl.scenes.size() == 1)
        errors.add(file, "\"scenes\" holds only \"" + bl.scenes[0] +
                             "\": the game starts there and has no scene to go on to");
}

// build.json against the files: every listed scene has its file, every tag that content sets
// is listed (else each object with it is refused when its scene loads).
void checkBuildList(const BuildList& bl, const fs::path& root, ErrorList& errors) {
    checkSceneOrder(bl, "build.json", errors);
    auto sceneFiles = filesUnder(root / "scenes", ".tmj");
    for (auto& name : bl.scenes)
        if (std::find(sceneFiles.begin(), sceneFiles.end(), name + ".tmj") == sceneFiles.end())
            errors.add("build.json",
                       "scene \"" + name + "\" has no file " + BuildList::sceneFile(name));
    if (bl.tags.empty()) return; // tags are not checked at all then
    std::map<std::string, std::string> firstUse;
    auto note = [&](const std::set<std::string>& tags, const std::string& file) {
        for (auto& t : tags)
            firstUse.emplace(t, file);
    };
    auto& res = resources();
    for (auto& t : filesUnder(root / "templates", ".json")) {
        std::set<std::string> tags;
        templateTags(res.loadTemplate(stripExt(t, ".json"))->json, 0, tags);
        note(tags, "templates/" + t);
    }
    for (auto& s : sceneFiles) {
        std::set<std::string> tags;
        auto doc = res.loadJson("scenes/" + s);
        if (doc->json.is_object() && doc->json.contains("layers"))
            mapTags(doc->json["layers"], 0, tags);
        note(tags, "scenes/" + s);
    }
    for (auto& [tag, file] : firstUse)
        if (!bl.hasTag(tag))
            errors.add("build.json", "\"tags\" lacks \"" + tag + "\", which " + file + " uses");
}

// A Tiled object template (.tx) as a map placing it reads it; with `res`, its type must name a
// game template.
void checkTx(const std::string& text, const std::string& shown, Resources* res, ErrorList& errors) {
    content::TiledTemplate t = content::parseTiledTemplate(text);
    if (!t.error.empty()) {
        errors.add(shown, t.error);
        return;
    }
    if (!res) return;
    for (const char* k : {"type", "class"}) {
        if (!t.object.contains(k)) continue;
        const std::string type = t.object[k].get<std::string>();
        if (type.empty()) continue;
        if (!Resources::isSafePath(type) || !res->loadTemplate(type)->ok())
            errors.add(shown, std::string("\"") + k + "\" \"" + type +
                                  "\" names no template in content/templates");
    }
}

// What a template makes: the templates it places ("template" entries) and, later in play,
// those its components' template fields name (a plank's fragments when it breaks).
struct Makes {
    std::string target;
    std::string field; // "Component.field", or "" for a placed template
};

void templateMakes(const nlohmann::json& node, int depth, std::vector<Makes>& out) {
    if (!node.is_object() || depth > 64) return;
    if (auto t = node.find("template"); t != node.end() && t->is_string())
        out.push_back({t->get<std::string>(), ""});
    auto& reg = ComponentRegistry::global();
    if (auto comps = node.find("components"); comps != node.end() && comps->is_array())
        for (auto& c : *comps) {
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string() ||
                !c.contains("fields") || !c["fields"].is_object())
                continue;
            const std::string type = c["type"].get<std::string>();
            for (auto& [name, value] : c["fields"].items()) {
                const FieldInfo* f = reg.field(type, name);
                if (!f) continue;
                const std::string via = type + "." + name;
                if (f->type == FieldType::Template && value.is_string())
                    out.push_back({value.get<std::string>(), via});
                else if (f->type == FieldType::List && f->elementType == FieldType::Template &&
                         value.is_array())
                    for (auto& v : value)
                        if (v.is_string()) out.push_back({v.get<std::string>(), via});
            }
        }
    if (auto k = node.find("children"); k != node.end() && k->is_array())
        for (auto& c : *k)
            templateMakes(c, depth + 1, out);
}

// A template whose field makes another that places the template itself: each copy made in
// play holds one more of the original (a plank whose fragment set holds the plank). A field
// naming its own template is fine: a ground piece cut in two is remade from it.
void checkTemplatesMakingThemselves(const std::vector<std::string>& paths, ErrorList& errors) {
    auto& res = resources();
    std::map<std::string, std::vector<Makes>> makes;
    auto makesOf = [&](const std::string& path) -> const std::vector<Makes>& {
        auto it = makes.find(path);
        if (it != makes.end()) return it->second;
        auto& out = makes[path];
        if (Resources::isSafePath(path)) templateMakes(res.loadTemplate(path)->json, 0, out);
        return out;
    };
    // Whether building `from` places `goal` somewhere in its tree.
    auto places = [&](const std::string& from, const std::string& goal) {
        std::set<std::string> seen;
        std::vector<std::string> todo{from};
        while (!todo.empty()) {
            std::string at = todo.back();
            todo.pop_back();
            if (!seen.insert(at).second) continue;
            for (auto& m : makesOf(at)) {
                if (!m.field.empty()) continue;
                if (m.target == goal) return true;
                todo.push_back(m.target);
            }
        }
        return false;
    };
    for (auto& p : paths) {
        const std::vector<Makes> own = makesOf(p);
        for (auto& m : own)
            if (!m.field.empty() && m.target != p && places(m.target, p)) {
                errors.add("templates/" + p + ".json",
                           "field \"" + m.field + "\" makes \"" + m.target + "\", which holds \"" +
                               p + "\" again: every copy made in play would make another");
                break;
            }
    }
}

// The registered kind of file `rel` (a path inside the content folder) is, or null.
const ContentFileKind* fileKindOf(const fs::path& rel) {
    if (rel.empty()) return nullptr;
    for (auto& k : contentFileKinds())
        if (rel.begin()->string() == k.folder) return &k;
    return nullptr;
}

} // namespace

ErrorList checkContent(const std::string& contentDir, const std::string& file,
                       ErrorList* warnings) {
    auto& res = resources();
    if (!contentDir.empty()) res.setRoot(contentDir);
    res.clearCache();
    fs::path root = res.root();
    ErrorList errors;

    ErrorList buildErrors;
    BuildList bl = loadBuildList(buildErrors);
    const BuildList* blp = bl.tags.empty() ? nullptr : &bl;

    if (!file.empty()) {
        std::error_code ec;
        fs::path p = fs::absolute(file, ec).lexically_normal();
        fs::path rel = p.lexically_relative(root);
        bool inside = !rel.empty() && rel.begin()->string() != "..";
        // A file outside the folder is named by its whole path: its templates are found from
        // where it lies.
        std::string shown = inside ? rel.string() : p.string();
        if (inside && rel == "build.json") {
            errors.append(buildErrors);
            if (buildErrors.empty()) checkBuildList(bl, root, errors);
        } else if (const ContentFileKind* kind = inside ? fileKindOf(rel) : nullptr) {
            kind->check(readText(p), shown, errors);
        } else if (p.extension() == ".tx") {
            checkTx(readText(p), shown, &res, errors);
        } else if (p.extension() == ".tmj") {
            auto doc = readJsonFile(p.string(), shown);
            std::string scene = stripExt(rel.lexically_relative("scenes").string(), ".tmj");
            checkScene(*doc, blp, errors, warnings, scene);
            if (inside && doc->ok() && bl.indexOf(scene) < 0 && buildErrors.empty())
                errors.add(shown, "scene \"" + scene + "\" is missing from build.json");
        } else {
            auto doc = readJsonFile(p.string(), shown);
            std::string path = inside && rel.begin()->string() == "templates"
                                   ? stripExt(rel.lexically_relative("templates").string(), ".json")
                                   : p.stem().string();
            checkTemplate(*doc, path, blp, errors);
            if (doc->ok() && inside && rel.begin()->string() == "templates")
                checkTemplatesMakingThemselves({path}, errors);
        }
        return errors;
    }

    // The whole folder: the build list, then every file by kind.
    errors.append(buildErrors);
    if (buildErrors.empty()) checkBuildList(bl, root, errors);
    std::vector<content::SoundUse> sounds;
    std::vector<std::string> templates;
    for (auto& t : filesUnder(root / "templates", ".json")) {
        std::string path = stripExt(t, ".json");
        checkTemplate(*res.loadTemplate(path), path, blp, errors, &sounds);
        templates.push_back(path);
    }
    checkTemplatesMakingThemselves(templates, errors);
    // Object templates of the level editor, placed by the maps (each map that places a broken
    // one says so too; this finds the ones no map uses yet).
    for (auto& t : filesUnder(root, ".tx"))
        checkTx(readText(root / t), t, &res, errors);
    for (auto& s : filesUnder(root / "scenes", ".tmj")) {
        std::string name = stripExt(s, ".tmj");
        auto doc = res.loadJson("scenes/" + s);
        checkScene(*doc, blp, errors, warnings, name, &sounds);
        if (buildErrors.empty() && bl.indexOf(name) < 0)
            errors.add("scenes/" + s, "scene \"" + name + "\" is missing from build.json");
    }
    for (auto& kind : contentFileKinds())
        for (auto& f : filesUnder(root / kind.folder, kind.ext))
            kind.check(readText(root / kind.folder / f), kind.folder + "/" + f, errors);
    content::checkSounds(root, errors, &sounds);
    return errors;
}

ErrorList checkMapFile(const std::string& file, const std::string& sceneName, ErrorList* warnings) {
    auto& res = resources();
    res.clearCache();
    ErrorList errors;
    ErrorList buildErrors;
    BuildList bl = loadBuildList(buildErrors);
    std::error_code ec;
    fs::path p = fs::absolute(file, ec).lexically_normal();
    fs::path rel = p.lexically_relative(res.root());
    bool inside = !rel.empty() && rel.begin()->string() != "..";
    auto doc = readJsonFile(p.string(), inside ? rel.string() : p.string());
    checkScene(*doc, bl.tags.empty() ? nullptr : &bl, errors, warnings, sceneName);
    return errors;
}

int runContentCheck(const std::string& contentDir, const std::string& file) {
    ErrorList warnings;
    ErrorList errors = checkContent(contentDir, file, &warnings);
    return printContentCheck(errors, warnings, file.empty() ? resources().root() : file);
}

int printContentCheck(const ErrorList& errors, const ErrorList& warnings, const std::string& what) {
    for (auto& e : errors.all())
        std::printf("%s\n", e.text().c_str());
    printContentWarnings(warnings);
    const std::string warned = warnings.empty()
                                   ? ""
                                   : ", " + std::to_string(warnings.size()) + " warning" +
                                         (warnings.size() == 1 ? "" : "s");
    if (errors.empty()) {
        std::printf("content OK (%s)%s\n", what.c_str(), warned.c_str());
        return 0;
    }
    std::printf("%zu content error%s%s\n", errors.size(), errors.size() == 1 ? "" : "s",
                warned.c_str());
    return 1;
}

namespace {

// The readers of the content layer itself, by the fuzz input's kind.
void readFuzzText(int kind, const std::string& text, ErrorList& errors) {
    switch (kind) {
    case 0: // 'x'
        checkTx(text, "fuzz.tx", nullptr, errors);
        break;
    case 2: { // 'p': resource paths, one a line, as fields and players look them up
        std::istringstream lines(text);
        std::string path;
        auto& res = resources();
        while (std::getline(lines, path)) {
            (void)Resources::isSafePath(path);
            (void)res.find(path, {".svg", ".png"});
            (void)content::findContent("sounds", path, {".ogg", ".wav"});
        }
        break;
    }
    case 7: { // 'a': a build list
        auto doc = parseJsonDoc(text, "build.json");
        if (!doc->ok()) break;
        BuildList bl = parseBuildList(doc->json, "build.json", errors);
        if (errors.empty()) checkSceneOrder(bl, "build.json", errors);
        break;
    }
    default: { // even: a template ('t', '0'), odd: a map ('m', '1')
        auto doc = parseJsonDoc(text, "fuzz");
        if (kind % 2 == 0)
            checkTemplate(*doc, "fuzz", nullptr, errors);
        else
            checkScene(*doc, nullptr, errors);
    }
    }
}

} // namespace

void checkContentBytes(const unsigned char* data, size_t size) {
    if (size == 0) return;
    std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    ErrorList errors;
    // 4 ('r'): a recording, read and played back as --replay does (registered by the input).
    if (FuzzReader read = fuzzReader(data[0] % 10))
        read(text, errors);
    else
        readFuzzText(data[0] % 10, text, errors);
    for (auto& e : errors.all())
        (void)e.text();
}

} // namespace engine
