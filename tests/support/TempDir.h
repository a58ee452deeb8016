#pragma once
// A folder name of its own under the system's temporary folder, not made yet (the code under
// test makes it), and removed with all in it when the test is done.
#include <filesystem>
#include <string>

#include <unistd.h>

namespace testing_support {

struct TempDir {
    std::filesystem::path path;
    TempDir() {
        static int n = 0;
        path = std::filesystem::temp_directory_path() /
               ("td_tmp_" + std::to_string(::getpid()) + "_" + std::to_string(n++));
        std::filesystem::remove_all(path);
    }
    ~TempDir() { std::filesystem::remove_all(path); }
};

} // namespace testing_support
