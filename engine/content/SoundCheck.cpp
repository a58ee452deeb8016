#include "engine/content/SoundCheck.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

namespace engine::content {

namespace fs = std::filesystem;

namespace {

const char* const kCatalogue = "sounds/sounds.json";

// A function-local static is built on the first call, so static RequiredSounds instances in other
// source files can register before this file's own statics exist.
std::vector<std::function<std::vector<std::string>()>>& registry() {
    static std::vector<std::function<std::vector<std::string>()>> r;
    return r;
}

bool isSoundFile(const fs::path& p) {
    return p.extension() == ".ogg" || p.extension() == ".wav";
}

bool hasFile(const fs::path& sounds, const std::string& name) {
    std::error_code ec;
    // The extension is appended, not swapped in, so a name with a dot such as "step.1" looks for
    // "step.1.ogg".
    return fs::is_regular_file(sounds / fs::path(name + ".ogg"), ec) ||
           fs::is_regular_file(sounds / fs::path(name + ".wav"), ec);
}

// The sound files under `sounds`: clip path (no extension, '/' separated) to the file's path
// below the content root.
std::map<std::string, std::string> filesUnder(const fs::path& sounds) {
    std::map<std::string, std::string> out;
    std::error_code ec;
    // The error_code overloads end the walk at a folder that cannot be read instead of throwing.
    for (auto it = fs::recursive_directory_iterator(sounds, ec); !ec && it != fs::end(it);
         it.increment(ec)) {
        if (!it->is_regular_file(ec) || !isSoundFile(it->path())) continue;
        fs::path rel = it->path().lexically_relative(sounds);
        std::string shown = "sounds/" + rel.generic_string();
        rel.replace_extension();
        // "jungle/birds.ogg" gives the key "jungle/birds" and the value "sounds/jungle/birds.ogg";
        // where an .ogg and a .wav share a name, emplace keeps the one met first.
        out.emplace(rel.generic_string(), shown);
    }
    return out;
}

struct Listed {
    std::string name;
    bool spare = false;
};

// The catalogue's entries; false (with the error added) when it cannot be read. An entry may
// say "spare": "WHY" for a sound kept although nothing plays it.
bool readCatalogue(const fs::path& file, std::vector<Listed>& listed, ErrorList& errors) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        errors.add(kCatalogue, "missing: every sound must be listed here (make sounds writes it)");
        return false;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    auto doc = nlohmann::json::parse(ss.str(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("sounds") ||
        !doc["sounds"].is_array()) {
        errors.add(kCatalogue, "not a catalogue: expected {\"sounds\": [{\"name\": ...}, ...]}");
        return false;
    }
    for (const auto& s : doc["sounds"]) {
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string()) {
            errors.add(kCatalogue, "an entry without a \"name\" text");
            continue;
        }
        Listed l{s["name"].get<std::string>()};
        if (auto sp = s.find("spare"); sp != s.end()) {
            if (!sp->is_string() || sp->get<std::string>().empty())
                errors.add(kCatalogue,
                           "sound \"" + l.name + "\": \"spare\" must say why the sound is kept");
            l.spare = true;
        }
        listed.push_back(std::move(l));
    }
    return true;
}

// The fields against the catalogue: each names a listed sound, and each listed sound is
// played by a field or by a name the code builds, or is marked spare.
void checkUses(const std::vector<Listed>& listed, const std::vector<SoundUse>& uses,
               ErrorList& errors) {
    std::set<std::string> names;
    for (auto& l : listed)
        names.insert(l.name);
    std::map<std::string, const SoundUse*> playedBy;
    // A field of a template comes again with every object a scene places from it: each wrong
    // name is told once, where it is first set (templates are read before scenes).
    std::set<std::string> told;
    for (auto& u : uses) {
        if (u.clip.empty()) continue;
        playedBy.emplace(u.clip, &u);
        if (!names.count(u.clip) && told.insert(u.component + "." + u.field + "=" + u.clip).second)
            errors.add({u.file, u.objectId, u.objectName,
                        "field \"" + u.field + "\" of " + u.component + " names the sound \"" +
                            u.clip + "\", which " + kCatalogue + " does not list"});
    }
    for (auto& n : requiredSounds())
        playedBy.emplace(n, nullptr);
    for (auto& l : listed) {
        auto it = playedBy.find(l.name);
        if (it == playedBy.end() && !l.spare)
            errors.add(kCatalogue,
                       "sound \"" + l.name +
                           "\" is played by no template field and by no name the code builds: "
                           "give it to the field that should play it, or mark its recipe "
                           "\"spare:\" with the reason");
        else if (it != playedBy.end() && l.spare)
            errors.add(kCatalogue, "sound \"" + l.name + "\" is marked spare but " +
                                       (it->second ? it->second->file + " plays it (field \"" +
                                                         it->second->field + "\")"
                                                   : std::string("the code plays it")));
    }
}

} // namespace

RequiredSounds::RequiredSounds(std::function<std::vector<std::string>()> names) {
    registry().push_back(std::move(names));
}

std::vector<std::string> requiredSounds() {
    std::set<std::string> all;
    for (auto& f : registry())
        for (auto& n : f())
            all.insert(n);
    return {all.begin(), all.end()};
}

void checkSounds(const fs::path& root, ErrorList& errors, const std::vector<SoundUse>* uses) {
    const fs::path sounds = root / "sounds";
    std::error_code ec;
    if (!fs::is_directory(sounds, ec)) return;

    std::vector<Listed> listed;
    if (readCatalogue(root / fs::path(kCatalogue), listed, errors)) {
        std::set<std::string> known;
        for (auto& l : listed) {
            known.insert(l.name);
            if (!hasFile(sounds, l.name))
                errors.add(kCatalogue, "sound \"" + l.name + "\" has no file sounds/" + l.name +
                                           ".ogg (or .wav)");
        }
        for (auto& [name, file] : filesUnder(sounds))
            if (!known.count(name)) errors.add(file, "not listed in " + std::string(kCatalogue));
        if (uses) checkUses(listed, *uses, errors);
    }
    for (auto& name : requiredSounds())
        if (!hasFile(sounds, name))
            errors.add("sounds/" + name,
                       "the game plays this sound and there is no .ogg or .wav for it");
}

} // namespace engine::content
