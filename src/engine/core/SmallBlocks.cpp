#include "engine/core/SmallBlocks.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define CONVOY_SMALL_BLOCKS_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CONVOY_SMALL_BLOCKS_OFF 1
#endif
#endif

namespace engine {
#ifndef CONVOY_SMALL_BLOCKS_OFF
namespace {

constexpr std::size_t kSmallestClass = 64;
constexpr std::size_t kClassCount = 7;  // 64 … 4096 bytes
constexpr std::size_t kLargestClass = kSmallestClass << (kClassCount - 1);
/// A new run of blocks holds this many bytes, and at least `kMinBlocksPerRun` blocks.
constexpr std::size_t kRunBytes = 16 * 1024;
constexpr std::size_t kMinBlocksPerRun = 4;

struct FreeBlock {
    FreeBlock* next;
};

/// The free lists. Never destroyed: objects freed during static destruction still give their blocks
/// back, and the runs stay reachable from here.
struct Pool {
    std::mutex mutex;
    std::array<FreeBlock*, kClassCount> free{};
};

Pool& SharedPool() {
    static Pool* const pool = new Pool;
    return *pool;
}

std::size_t ClassOf(std::size_t size) {
    std::size_t index = 0;
    for (std::size_t classSize = kSmallestClass; classSize < size; classSize <<= 1) ++index;
    return index;
}

/// Fills an empty list with a new run of blocks of class `index`.
void Refill(Pool& pool, std::size_t index) {
    const std::size_t blockSize = kSmallestClass << index;
    const std::size_t count = std::max(kMinBlocksPerRun, kRunBytes / blockSize);
    auto* run = static_cast<unsigned char*>(::operator new(blockSize * count));
    for (std::size_t i = count; i-- > 0;) {
        auto* node = reinterpret_cast<FreeBlock*>(run + i * blockSize);
        node->next = pool.free[index];
        pool.free[index] = node;
    }
}

}  // namespace
#endif

void* SmallBlocks::Allocate(std::size_t size) {
#ifdef CONVOY_SMALL_BLOCKS_OFF
    return ::operator new(size);
#else
    if (size > kLargestClass) return ::operator new(size);
    const std::size_t index = ClassOf(size);
    Pool& pool = SharedPool();
    const std::lock_guard lock(pool.mutex);
    if (!pool.free[index]) Refill(pool, index);
    FreeBlock* node = pool.free[index];
    pool.free[index] = node->next;
    return node;
#endif
}

void SmallBlocks::Free(void* block, [[maybe_unused]] std::size_t size) noexcept {
#ifdef CONVOY_SMALL_BLOCKS_OFF
    ::operator delete(block);
#else
    if (!block) return;
    if (size > kLargestClass) {
        ::operator delete(block);
        return;
    }
    const std::size_t index = ClassOf(size);
    Pool& pool = SharedPool();
    const std::lock_guard lock(pool.mutex);
    auto* node = static_cast<FreeBlock*>(block);
    node->next = pool.free[index];
    pool.free[index] = node;
#endif
}

}  // namespace engine
