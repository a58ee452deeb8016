#pragma once
// Checks on what a caller can get wrong (an index past the end, a handle whose object is gone),
// active in debug and sanitizer builds, where they stop the program at the fault with its place
// and reason; the release build trusts them. `TD_ASSERT(i < size(), "contact index in range")`.
#include <cstdio>
#include <cstdlib>

#if !defined(NDEBUG) || defined(TD_SANITIZE_BUILD)
#define TD_ASSERTS 1
#define TD_ASSERT(cond, what)                                                                      \
    ((cond) ? (void)0 : ::engine::assertFailed(#cond, what, __FILE__, __LINE__))
#else
#define TD_ASSERTS 0
#define TD_ASSERT(cond, what) ((void)0)
#endif

namespace engine {

[[noreturn]] inline void assertFailed(const char* cond, const char* what, const char* file,
                                      int line) {
    std::fprintf(stderr, "%s:%d: %s (failed: %s)\n", file, line, what, cond);
    std::fflush(stderr);
    std::abort();
}

} // namespace engine
