#include "engine/routines/FramePool.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define CONVOY_FRAME_POOL_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CONVOY_FRAME_POOL_OFF 1
#endif
#endif

namespace engine::routines {
namespace {

constexpr std::size_t kSmallestClass = 64;
constexpr std::size_t kClassCount = 7;  // 64 … 4096 bytes
constexpr std::size_t kLargestClass = kSmallestClass << (kClassCount - 1);
/// A new block of frames holds this many bytes, and at least `kMinFramesPerBlock` frames.
constexpr std::size_t kBlockBytes = 16 * 1024;
constexpr std::size_t kMinFramesPerBlock = 4;

struct FreeFrameNode {
    FreeFrameNode* next;
};

/// The free lists. Never destroyed: routines ended during static destruction still give their frames
/// back, and the blocks stay reachable from here.
struct Pool {
    std::mutex mutex;
    std::array<FreeFrameNode*, kClassCount> free{};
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

/// Fills an empty list with a new block of frames of class `index`.
void Refill(Pool& pool, std::size_t index) {
    const std::size_t frameSize = kSmallestClass << index;
    const std::size_t count = std::max(kMinFramesPerBlock, kBlockBytes / frameSize);
    auto* block = static_cast<unsigned char*>(::operator new(frameSize * count));
    for (std::size_t i = count; i-- > 0;) {
        auto* node = reinterpret_cast<FreeFrameNode*>(block + i * frameSize);
        node->next = pool.free[index];
        pool.free[index] = node;
    }
}

}  // namespace

void* AllocateFrame(std::size_t size) {
#ifdef CONVOY_FRAME_POOL_OFF
    return ::operator new(size);
#else
    if (size > kLargestClass) return ::operator new(size);
    const std::size_t index = ClassOf(size);
    Pool& pool = SharedPool();
    const std::lock_guard lock(pool.mutex);
    if (!pool.free[index]) Refill(pool, index);
    FreeFrameNode* node = pool.free[index];
    pool.free[index] = node->next;
    return node;
#endif
}

void FreeFrame(void* frame, std::size_t size) noexcept {
#ifdef CONVOY_FRAME_POOL_OFF
    ::operator delete(frame, size);
#else
    if (!frame) return;
    if (size > kLargestClass) {
        ::operator delete(frame, size);
        return;
    }
    const std::size_t index = ClassOf(size);
    Pool& pool = SharedPool();
    const std::lock_guard lock(pool.mutex);
    auto* node = static_cast<FreeFrameNode*>(frame);
    node->next = pool.free[index];
    pool.free[index] = node;
#endif
}

}  // namespace engine::routines
