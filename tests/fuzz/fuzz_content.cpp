// libFuzzer target over the template and map loaders (build with clang and -DTD_FUZZ=ON).
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <spdlog/spdlog.h>

#include "engine/content/ContentCheck.h"
#include "engine/content/Resources.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    spdlog::set_level(spdlog::level::off);
    const char* dir = std::getenv("TD_FIXTURES_DIR");
    engine::resources().setRoot(dir ? std::string(dir) + "/content"
                                    : std::string(TD_SOURCE_DIR) + "/tests/fixtures/content");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::checkContentBytes(data, size);
    return 0;
}
