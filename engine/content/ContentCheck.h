#pragma once
// `tumbledown --check-content [FILE]`: builds every template and scene without running them
// and prints each error as `FILE: object ID "NAME": MESSAGE`.
#include <string>

#include "engine/content/ContentError.h"

namespace engine {

// Checks all of the content folder (or only `file` when given). An empty `contentDir` keeps
// the usual content root.
ErrorList checkContent(const std::string& contentDir, const std::string& file);
// Prints the errors to stdout and returns the exit status: 0 when clean, 1 otherwise.
int runContentCheck(const std::string& contentDir, const std::string& file);

// One input of the fuzz target and of its corpus replay: the first byte picks the loader
// (even: template, odd: map), the rest is the file's text.
void checkContentBytes(const unsigned char* data, size_t size);

} // namespace engine
