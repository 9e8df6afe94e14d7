// Bullet's allocations through the world's hooks: blocks are aligned as asked, and freed blocks up
// to 1 MiB come back for the next request of their size class instead of new memory.
#include <gtest/gtest.h>

#include <LinearMath/btAlignedAllocator.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/physics/PhysicsWorld.h"

namespace engine::physics {
namespace {

bool Aligned(const void* p, std::uintptr_t alignment) { return reinterpret_cast<std::uintptr_t>(p) % alignment == 0; }

TEST(BulletMemoryTest, SmallBlocksAreKeptPerSizeAndEveryBlockIsAligned) {
    PhysicsWorld::Reset();  // the hooks are in place with the physics library, world or not
    struct Request {
        std::size_t size;
        int alignment;
    };
    const Request requests[] = {{1, 16},     {64, 16},      {100, 16},          {1024, 16},  {1025, 16},
                                {5000, 16},  {1 << 20, 16}, {(1 << 20) + 1, 16}, {48, 64},    {5000, 128}};
    for (const Request& r : requests) {
        SCOPED_TRACE(r.size);
        void* first = btAlignedAlloc(r.size, r.alignment);
        ASSERT_NE(first, nullptr);
        EXPECT_TRUE(Aligned(first, std::uintptr_t(r.alignment)));
        std::memset(first, 0xab, r.size);  // the whole block is usable
        btAlignedFree(first);
        void* again = btAlignedAlloc(r.size, r.alignment);
        EXPECT_TRUE(Aligned(again, std::uintptr_t(r.alignment)));
        if (r.size <= (1 << 20) && r.alignment <= 16) {
            EXPECT_EQ(again, first) << "a kept block is handed out again";
        }
        btAlignedFree(again);
    }
    // A block kept for one size serves any size of its class (16 bytes wide, or a power of two past
    // 1 KiB), and many live blocks stay apart.
    const std::size_t sameClass[][2] = {{33, 48}, {2049, 4096}};
    for (const auto& [freed, asked] : sameClass) {
        SCOPED_TRACE(asked);
        void* block = btAlignedAlloc(freed, 16);
        btAlignedFree(block);
        void* again = btAlignedAlloc(asked, 16);
        EXPECT_EQ(again, block);
        std::memset(again, 0xcd, asked);
        btAlignedFree(again);
    }
    std::vector<void*> live;
    for (int i = 0; i < 100; ++i) live.push_back(btAlignedAlloc(64, 16));
    for (std::size_t i = 0; i < live.size(); ++i)
        for (std::size_t j = i + 1; j < live.size(); ++j) ASSERT_NE(live[i], live[j]);
    for (void* p : live) btAlignedFree(p);
}

}  // namespace
}  // namespace engine::physics
