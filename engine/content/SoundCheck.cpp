/*
 * Compares three views of the game's sounds: the catalogue, the files on disk and the names the
 * code registers. checkSounds reads the catalogue, looks for a file for each listed name, walks
 * the folder for files that are not listed, then tests the registered names. Clips are compared by
 * their path below the sounds folder, without extension. Findings go to the caller's error list.
 */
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

// The catalogue's names; false (with the error added) when it cannot be read.
bool readCatalogue(const fs::path& file, std::vector<std::string>& names, ErrorList& errors) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        errors.add(kCatalogue, "missing: every sound must be listed here (make sounds writes it)");
        return false;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    // With exceptions off, a syntax error gives a discarded value, which the next test looks for
    // first.
    auto doc = nlohmann::json::parse(ss.str(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("sounds") ||
        !doc["sounds"].is_array()) {
        errors.add(kCatalogue, "not a catalogue: expected {\"sounds\": [{\"name\": ...}, ...]}");
        return false;
    }
    for (const auto& s : doc["sounds"]) {
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string()) {
            // A bad entry is reported and skipped; the other names are still checked.
            errors.add(kCatalogue, "an entry without a \"name\" text");
            continue;
        }
        names.push_back(s["name"].get<std::string>());
    }
    return true;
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

void checkSounds(const fs::path& root, ErrorList& errors) {
    const fs::path sounds = root / "sounds";
    std::error_code ec;
    if (!fs::is_directory(sounds, ec)) return;

    std::vector<std::string> listed;
    if (readCatalogue(root / fs::path(kCatalogue), listed, errors)) {
        for (auto& name : listed)
            if (!hasFile(sounds, name))
                errors.add(kCatalogue,
                           "sound \"" + name + "\" has no file sounds/" + name + ".ogg (or .wav)");
        std::set<std::string> known(listed.begin(), listed.end());
        for (auto& [name, file] : filesUnder(sounds))
            if (!known.count(name)) errors.add(file, "not listed in " + std::string(kCatalogue));
    }
    // Runs even when the catalogue could not be read, as it needs only the files.
    for (auto& name : requiredSounds())
        if (!hasFile(sounds, name))
            errors.add("sounds/" + name,
                       "the game plays this sound and there is no .ogg or .wav for it");
}

} // namespace engine::content
