#pragma once
// The sound part of `--check-content`. content/sounds/sounds.json lists every sound of the
// game; the check reports a listed name without a file, a file that is not listed, and a name
// the game's code asks for (registered below) that has no file. Given the clip fields that the
// templates and scenes set, it also reports a field naming a sound the catalogue does not
// list, and a listed sound that nothing plays unless the catalogue marks it spare (with why).
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/content/ContentError.h"

namespace engine::content {

// Sound names the game's code makes itself rather than reading them from a field (the level
// music by level number, the jungle ambience). A static instance registers its list; the
// function runs when the check runs.
class RequiredSounds {
public:
    explicit RequiredSounds(std::function<std::vector<std::string>()> names);
};
// Every registered name, sorted, without repeats.
std::vector<std::string> requiredSounds();

// One clip field of a built template or scene object, with the place it was set.
struct SoundUse {
    std::string file, objectId, objectName; // as in ContentError
    std::string component, field, clip;
};

// Checks `root`/sounds against its catalogue and the required names, and, when `uses` is
// given (all the clip fields of the whole content folder), the fields against the catalogue.
// A content folder without a sounds folder has nothing to check.
void checkSounds(const std::filesystem::path& root, ErrorList& errors,
                 const std::vector<SoundUse>* uses = nullptr);

} // namespace engine::content
