#include "engine/physics/internal/BulletMemory.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <new>

#include <LinearMath/btAlignedAllocator.h>

namespace engine::physics {
namespace {

/// Blocks are kept by size in steps of this many bytes (also the least alignment of every block,
/// so a kept block suits any later request of its size class).
constexpr std::size_t kStep = 16;
/// Blocks up to this size are kept in classes of `kStep` bytes: objects and short arrays.
constexpr std::size_t kLargestSmall = 1024;
constexpr std::size_t kSmallClasses = kLargestSmall / kStep;
/// Larger blocks, up to this size, are kept in classes of a power of two bytes each: the arrays a
/// step keeps and grows by doubling (solver rows, island lists), so that room made for them ahead
/// is found when they grow. Still larger ones go back to the heap.
constexpr std::size_t kLargestKept = std::size_t(1) << 20;
constexpr std::size_t kClasses = kSmallClasses + 10;
static_assert(kClasses == BlockReserve::kClasses);
static_assert((kLargestSmall << (kClasses - kSmallClasses)) == kLargestKept);

/// Stored just before each block: what to hand back to `operator delete`, and its size class
/// (kClasses when it is not kept).
struct Header {
    void* base;
    std::size_t sizeClass;
};

std::mutex keptMutex;
/// Freed blocks of each size class, each holding the next one's address.
std::array<void*, kClasses> kept{};
/// How many blocks each free list holds.
std::array<int, kClasses> keptCount{};
std::atomic<long long> heapRequests{0};

std::size_t ClassOf(std::size_t size) {
    if (size == 0 || size > kLargestKept) return kClasses;
    if (size <= kLargestSmall) return (size - 1) / kStep;
    std::size_t sizeClass = kSmallClasses;
    for (std::size_t bytes = 2 * kLargestSmall; bytes < size; bytes *= 2) ++sizeClass;
    return sizeClass;
}

/// The bytes every block of a kept class has.
std::size_t ClassBytes(std::size_t sizeClass) {
    return sizeClass < kSmallClasses ? (sizeClass + 1) * kStep : (2 * kLargestSmall) << (sizeClass - kSmallClasses);
}

/// Puts a block on its class's free list; `keptMutex` is held.
void Keep(void* block, std::size_t sizeClass) {
    *static_cast<void**>(block) = kept[sizeClass];
    kept[sizeClass] = block;
    ++keptCount[sizeClass];
}

/// A block from the heap for `size` bytes of class `sizeClass` (kClasses when not kept).
void* NewBlock(std::size_t size, std::size_t sizeClass, int alignment) {
    // A kept class is made at its full size, so any request of the class fits the block.
    const std::size_t bytes = sizeClass < kClasses ? ClassBytes(sizeClass) : size;
    const std::size_t align = std::max(std::size_t(alignment > 0 ? alignment : 1), kStep);
    auto* base = static_cast<char*>(::operator new(bytes + sizeof(Header) + align - 1));
    const auto first = reinterpret_cast<std::uintptr_t>(base + sizeof(Header));
    auto* block = reinterpret_cast<char*>((first + align - 1) & ~std::uintptr_t(align - 1));
    Header* header = reinterpret_cast<Header*>(block) - 1;
    header->base = base;
    header->sizeClass = sizeClass;
    return block;
}

void* Allocate(std::size_t size, int alignment) {
    const std::size_t sizeClass = alignment <= int(kStep) ? ClassOf(size) : kClasses;
    if (sizeClass < kClasses) {
        const std::lock_guard lock(keptMutex);
        if (void* block = kept[sizeClass]) {
            kept[sizeClass] = *static_cast<void**>(block);
            --keptCount[sizeClass];
            return block;
        }
    }
    heapRequests.fetch_add(1, std::memory_order_relaxed);
    return NewBlock(size, sizeClass, alignment);
}

void Free(void* block) {
    if (!block) return;
    const Header* header = static_cast<const Header*>(block) - 1;
    if (header->sizeClass < kClasses) {
        const std::lock_guard lock(keptMutex);
        Keep(block, header->sizeClass);
        return;
    }
    ::operator delete(header->base);
}

}  // namespace

void InstallBulletMemory() { btAlignedAllocSetCustomAligned(Allocate, Free); }

long long BulletHeapRequests() { return heapRequests.load(std::memory_order_relaxed); }

void BlockReserve::Add(std::size_t size, int count) {
    if (const std::size_t sizeClass = ClassOf(size); sizeClass < kClasses) demand_[sizeClass] += count;
}

void BlockReserve::AddLike(const void* block) {
    if (!block) return;
    if (const std::size_t sizeClass = (static_cast<const Header*>(block) - 1)->sizeClass; sizeClass < kClasses)
        ++demand_[sizeClass];
}

void BlockReserve::Fill() const {
    const std::lock_guard lock(keptMutex);
    for (std::size_t sizeClass = 0; sizeClass < kClasses; ++sizeClass)
        while (keptCount[sizeClass] < demand_[sizeClass]) Keep(NewBlock(ClassBytes(sizeClass), sizeClass, int(kStep)), sizeClass);
}

}  // namespace engine::physics
