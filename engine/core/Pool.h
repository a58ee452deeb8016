#pragma once
// Components are allocated from size-class pools so that those made together lie together in
// memory: the frame loop walks them in creation order. Sanitizer builds use the plain heap so
// that use-after-free stays visible.
#include <cstddef>

namespace engine::pool {
void* allocate(std::size_t size);
void release(void* p, std::size_t size) noexcept;
} // namespace engine::pool
