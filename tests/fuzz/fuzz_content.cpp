// libFuzzer target over the template and map loaders (build with clang and -DTD_FUZZ=ON).
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <spdlog/spdlog.h>

#include "engine/content/ContentCheck.h"
#include "engine/content/Resources.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    spdlog::set_level(spdlog::level::off);
    // The game's own content, so that the maps of the seeds find the templates they place.
    const char* dir = std::getenv("TD_CONTENT_DIR");
    engine::resources().setRoot(dir ? std::string(dir) : std::string(TD_SOURCE_DIR) + "/content");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::checkContentBytes(data, size);
    return 0;
}
