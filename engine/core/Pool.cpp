#include "engine/core/Pool.h"

#include <array>
#include <memory>
#include <new>
#include <vector>

// Sanitizers must see every allocation on its own, so the pool steps aside in their builds:
// GCC's macros, clang's feature tests, and TD_SANITIZE from the build for UBSan under GCC,
// which has no macro of its own.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__) || defined(TD_SANITIZE_BUILD)
#define TD_POOL_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer) ||                         \
    __has_feature(thread_sanitizer) || __has_feature(undefined_behavior_sanitizer)
#define TD_POOL_OFF 1
#endif
#endif

namespace engine::pool {

#ifndef TD_POOL_OFF
namespace {
constexpr std::size_t kGrain = 16;
constexpr std::size_t kMaxPooled = 512;
constexpr std::size_t kChunk = 64 * 1024;

struct FreeNode {
    FreeNode* next;
};

struct SizeClass {
    FreeNode* free = nullptr;
    char* cursor = nullptr;
    char* end = nullptr;
};

struct Pools {
    std::array<SizeClass, kMaxPooled / kGrain + 1> classes;
    std::vector<std::unique_ptr<char[]>> chunks;
};

Pools& pools() {
    // Never destroyed: components of static objects may be released during exit.
    static Pools* p = new Pools();
    return *p;
}
} // namespace

void* allocate(std::size_t size) {
    if (size > kMaxPooled) return ::operator new(size);
    std::size_t rounded = (size + kGrain - 1) / kGrain * kGrain;
    SizeClass& c = pools().classes[rounded / kGrain];
    if (c.free) {
        FreeNode* n = c.free;
        c.free = n->next;
        return n;
    }
    // Compares what is left, never a pointer past the chunk (or an offset from null).
    if (static_cast<std::size_t>(c.end - c.cursor) < rounded) {
        auto chunk = std::make_unique<char[]>(kChunk);
        c.cursor = chunk.get();
        c.end = c.cursor + kChunk;
        pools().chunks.push_back(std::move(chunk));
    }
    void* p = c.cursor;
    c.cursor += rounded;
    return p;
}

void release(void* p, std::size_t size) noexcept {
    if (!p) return;
    if (size > kMaxPooled) {
        ::operator delete(p);
        return;
    }
    std::size_t rounded = (size + kGrain - 1) / kGrain * kGrain;
    SizeClass& c = pools().classes[rounded / kGrain];
    auto* n = static_cast<FreeNode*>(p);
    n->next = c.free;
    c.free = n;
}
#else
void* allocate(std::size_t size) {
    return ::operator new(size);
}
void release(void* p, std::size_t) noexcept {
    ::operator delete(p);
}
#endif

} // namespace engine::pool
