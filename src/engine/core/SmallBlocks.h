#pragma once
#include <cstddef>
#include <new>

namespace engine {

/// Storage for the small objects that play makes and drops over and over (routines' coroutine
/// frames, task queues and their steps). Blocks are taken from free lists of a few size classes
/// (64 bytes to 4 KiB, powers of two) and go back to them when freed, so a level reuses the blocks of
/// the one before instead of asking the heap each time. A class whose list is empty takes a new run
/// of blocks from the heap, kept for the rest of the process; sizes past the largest class come from
/// the heap directly. Under AddressSanitizer every block comes from the heap, so that use after free
/// is still caught. Safe from any thread.
class SmallBlocks {
public:
    SmallBlocks() = delete;

    /// A block of at least `size` bytes, aligned as `operator new` aligns.
    static void* Allocate(std::size_t size);
    /// Gives back a block of `Allocate`; `size` is the size it was asked for.
    static void Free(void* block, std::size_t size) noexcept;
};

/// A standard allocator over `SmallBlocks`, for `std::allocate_shared` and small containers.
template <class T>
struct SmallBlockAllocator {
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "SmallBlocks aligns as operator new does");
    using value_type = T;

    SmallBlockAllocator() = default;
    template <class U>
    SmallBlockAllocator(const SmallBlockAllocator<U>&) noexcept {}

    T* allocate(std::size_t count) { return static_cast<T*>(SmallBlocks::Allocate(count * sizeof(T))); }
    void deallocate(T* block, std::size_t count) noexcept { SmallBlocks::Free(block, count * sizeof(T)); }

    template <class U>
    bool operator==(const SmallBlockAllocator<U>&) const noexcept { return true; }
};

}  // namespace engine
