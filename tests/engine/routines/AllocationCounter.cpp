#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::size_t> allocations{0};

}  // namespace

// Weak, so that any other replacement in the binary wins without a link clash; AllocationCountingActive
// tells the tests when that happened. Every form is replaced: a sanitizer runtime supplies its own
// for any form left out, and memory from one family must not be freed by the other.
__attribute__((weak)) void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}

__attribute__((weak)) void operator delete(void* memory) noexcept { std::free(memory); }

__attribute__((weak)) void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

__attribute__((weak)) void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}

__attribute__((weak)) void* operator new[](std::size_t size) { return ::operator new(size); }

__attribute__((weak)) void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return ::operator new(size, tag);
}

__attribute__((weak)) void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
__attribute__((weak)) void operator delete[](void* memory) noexcept { std::free(memory); }
__attribute__((weak)) void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
__attribute__((weak)) void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }

namespace engine::testing {

std::size_t AllocationCount() { return allocations.load(std::memory_order_relaxed); }

bool AllocationCountingActive() {
    const std::size_t before = AllocationCount();
    ::operator delete(::operator new(1));
    return AllocationCount() != before;
}

}  // namespace engine::testing
