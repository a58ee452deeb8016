#pragma once
// `tumbledown --check-content [FILE]`: builds every template and scene without running them
// and prints each error as `FILE: object ID "NAME": MESSAGE`.
#include <string>

#include "engine/content/ContentError.h"

namespace engine {

// Checks all of the content folder (or only `file` when given). An empty `contentDir` keeps
// the usual content root. Scenes that build cleanly also go through the registered warning
// checks (see ContentWarnings.h) when `warnings` is given.
ErrorList checkContent(const std::string& contentDir, const std::string& file,
                       ErrorList* warnings = nullptr);
// Checks the map `file` (anywhere on disk) as the scene `sceneName` of the content folder
// would be: its templates resolve from the folder, the checks of a level apply to a
// "level_NNN" name.
ErrorList checkMapFile(const std::string& file, const std::string& sceneName,
                       ErrorList* warnings = nullptr);
// Prints errors and warnings to stdout, then their count, and returns the exit status:
// 0 when there is no error (warnings allowed), 1 otherwise.
int runContentCheck(const std::string& contentDir, const std::string& file);
// The same report for a check already made of `what`.
int printContentCheck(const ErrorList& errors, const ErrorList& warnings, const std::string& what);

// One input of the fuzz target and of its corpus replay: the first byte picks the reader, the
// rest is the file's text. By the byte's value modulo 10: 0 ('x') a Tiled object template,
// 2 ('p') resource paths, one a line, 4 ('r') a recording as --replay reads and plays it,
// 7 ('a') the build list; otherwise even ('t', '0') a template, odd ('m', '1') a map.
void checkContentBytes(const unsigned char* data, size_t size);

} // namespace engine
