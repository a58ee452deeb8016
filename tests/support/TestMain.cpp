// Test entry point: quiet logs unless TD_TEST_LOG is set.
#include <cstdlib>

#include <gtest/gtest.h>
#include <spdlog/spdlog.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (!std::getenv("TD_TEST_LOG")) spdlog::set_level(spdlog::level::err);
    return RUN_ALL_TESTS();
}
