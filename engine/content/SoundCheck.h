#pragma once
// The sound part of `--check-content`. content/sounds/sounds.json lists every sound of the
// game; the check reports a listed name without a file, a file that is not listed, and a name
// the game's code asks for (registered below) that has no file. Clip fields of templates and
// scenes are checked where they are read, like every other resource.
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

// Checks `root`/sounds against its catalogue and the required names. A content folder without
// a sounds folder has nothing to check.
void checkSounds(const std::filesystem::path& root, ErrorList& errors);

} // namespace engine::content
