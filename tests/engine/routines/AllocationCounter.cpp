#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::size_t> allocations{0};

}  // namespace

// Weak, so that any other replacement in the binary wins without a link clash; AllocationCountingActive
// tells the tests when that happened. The array and nothrow forms forward to these.
__attribute__((weak)) void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}

__attribute__((weak)) void operator delete(void* memory) noexcept { std::free(memory); }

__attribute__((weak)) void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace engine::testing {

std::size_t AllocationCount() { return allocations.load(std::memory_order_relaxed); }

bool AllocationCountingActive() {
    const std::size_t before = AllocationCount();
    ::operator delete(::operator new(1));
    return AllocationCount() != before;
}

}  // namespace engine::testing
