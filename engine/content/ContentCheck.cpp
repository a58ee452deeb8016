#include "engine/content/ContentCheck.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/content/ContentWarnings.h"
#include "engine/content/Loader.h"
#include "engine/content/SceneManager.h"
#include "engine/content/TiledScene.h"
#include "engine/core/Engine.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Builds in an engine of its own that never runs a frame, so nothing wakes.
void checkTemplate(const JsonDoc& doc, const std::string& path, const BuildList* bl,
                   ErrorList& errors) {
    Engine scratch;
    content::Builder b(scratch, errors, bl);
    b.buildTemplateDoc(doc, path, nullptr);
}

void checkScene(const JsonDoc& doc, const BuildList* bl, ErrorList& errors,
                ErrorList* warnings = nullptr, const std::string& name = "") {
    Engine scratch;
    content::Builder b(scratch, errors, bl);
    content::StagedScene staged;
    if (content::buildTiledScene(doc, b, staged) && warnings)
        warnAboutScene({doc.file, name, bl, scratch, staged.roots, staged.ids}, *warnings);
}

std::shared_ptr<const JsonDoc> readFile(const fs::path& p, const std::string& shown) {
    std::ifstream in(p, std::ios::binary);
    if (!in) {
        auto d = std::make_shared<JsonDoc>();
        d->file = shown;
        d->errors.add(shown, "cannot read the file");
        return d;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return parseJsonDoc(ss.str(), shown);
}

std::vector<std::string> filesUnder(const fs::path& dir, const std::string& ext) {
    std::vector<std::string> out;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return out;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::end(it);
         it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == ext)
            out.push_back(it->path().lexically_relative(dir).string());
    std::sort(out.begin(), out.end());
    return out;
}

std::string stripExt(const std::string& s, const std::string& ext) {
    return s.size() > ext.size() ? s.substr(0, s.size() - ext.size()) : s;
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
        std::string shown = inside ? rel.string() : file;
        auto doc = readFile(p, shown);
        if (inside && rel == "build.json") {
            errors.append(buildErrors);
        } else if (p.extension() == ".tmj") {
            std::string scene = stripExt(rel.lexically_relative("scenes").string(), ".tmj");
            checkScene(*doc, blp, errors, warnings, scene);
            if (inside && doc->ok() && bl.indexOf(scene) < 0 && buildErrors.empty())
                errors.add(shown, "scene \"" + scene + "\" is missing from build.json");
        } else {
            std::string path = inside && rel.begin()->string() == "templates"
                                   ? stripExt(rel.lexically_relative("templates").string(), ".json")
                                   : p.stem().string();
            checkTemplate(*doc, path, blp, errors);
        }
        return errors;
    }

    errors.append(buildErrors);
    for (auto& t : filesUnder(root / "templates", ".json")) {
        std::string path = stripExt(t, ".json");
        checkTemplate(*res.loadTemplate(path), path, blp, errors);
    }
    auto sceneFiles = filesUnder(root / "scenes", ".tmj");
    for (auto& s : sceneFiles) {
        std::string name = stripExt(s, ".tmj");
        auto doc = res.loadJson("scenes/" + s);
        checkScene(*doc, blp, errors, warnings, name);
        if (buildErrors.empty() && bl.indexOf(name) < 0)
            errors.add("scenes/" + s, "scene \"" + name + "\" is missing from build.json");
    }
    for (auto& name : bl.scenes)
        if (std::find(sceneFiles.begin(), sceneFiles.end(), name + ".tmj") == sceneFiles.end())
            errors.add("build.json",
                       "scene \"" + name + "\" has no file " + BuildList::sceneFile(name));
    return errors;
}

int runContentCheck(const std::string& contentDir, const std::string& file) {
    ErrorList warnings;
    ErrorList errors = checkContent(contentDir, file, &warnings);
    for (auto& e : errors.all())
        std::printf("%s\n", e.text().c_str());
    printContentWarnings(warnings);
    const std::string warned = warnings.empty()
                                   ? ""
                                   : ", " + std::to_string(warnings.size()) + " warning" +
                                         (warnings.size() == 1 ? "" : "s");
    if (errors.empty()) {
        std::printf("content OK (%s)%s\n", file.empty() ? resources().root().c_str() : file.c_str(),
                    warned.c_str());
        return 0;
    }
    std::printf("%zu content error%s%s\n", errors.size(), errors.size() == 1 ? "" : "s",
                warned.c_str());
    return 1;
}

void checkContentBytes(const unsigned char* data, size_t size) {
    if (size == 0) return;
    std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    auto doc = parseJsonDoc(text, "fuzz");
    ErrorList errors;
    if (data[0] % 2 == 0)
        checkTemplate(*doc, "fuzz", nullptr, errors);
    else
        checkScene(*doc, nullptr, errors);
    for (auto& e : errors.all())
        (void)e.text();
}

} // namespace engine
