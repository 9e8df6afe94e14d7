#include "engine/physics/internal/BulletMemory.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <new>

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <LinearMath/btAlignedAllocator.h>

namespace engine::physics {
namespace {

/// Blocks of this size are kept when freed: the broadphase tree's nodes (and any other block of
/// their size, which serves as well).
constexpr std::size_t kNodeSize = sizeof(btDbvtNode);
/// Every block is aligned at least this much, so a kept block suits any later request of its size.
constexpr std::size_t kMinAlignment = 16;

/// Stored just before each block: what to hand back to `operator delete`, and the size asked for.
struct Header {
    void* base;
    std::size_t size;
};

std::mutex keptMutex;
/// Freed node-sized blocks, each holding the next one's address.
void* keptNodes = nullptr;

void* Allocate(std::size_t size, int alignment) {
    if (size == kNodeSize && alignment <= int(kMinAlignment)) {
        const std::lock_guard lock(keptMutex);
        if (void* block = keptNodes) {
            keptNodes = *static_cast<void**>(block);
            return block;
        }
    }
    const std::size_t align = std::max(std::size_t(alignment > 0 ? alignment : 1), kMinAlignment);
    auto* base = static_cast<char*>(::operator new(size + sizeof(Header) + align - 1));
    const auto first = reinterpret_cast<std::uintptr_t>(base + sizeof(Header));
    auto* block = reinterpret_cast<char*>((first + align - 1) & ~std::uintptr_t(align - 1));
    Header* header = reinterpret_cast<Header*>(block) - 1;
    header->base = base;
    header->size = size;
    return block;
}

void Free(void* block) {
    if (!block) return;
    const Header* header = static_cast<const Header*>(block) - 1;
    if (header->size == kNodeSize) {
        const std::lock_guard lock(keptMutex);
        *static_cast<void**>(block) = keptNodes;
        keptNodes = block;
        return;
    }
    ::operator delete(header->base);
}

}  // namespace

void InstallBulletMemory() { btAlignedAllocSetCustomAligned(Allocate, Free); }

}  // namespace engine::physics
