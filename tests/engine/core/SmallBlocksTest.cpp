#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#include "../routines/AllocationCounter.h"
#include "engine/core/SmallBlocks.h"

namespace engine::testing {
namespace {

template <std::size_t Bytes>
struct Filled {
    explicit Filled(unsigned char value) { bytes.fill(value); }
    bool Holds(unsigned char value) const {
        for (const unsigned char byte : bytes)
            if (byte != value) return false;
        return true;
    }
    std::array<unsigned char, Bytes> bytes;
};

/// Objects of several sizes, made through the allocator in one round: each is written whole, so
/// two handed the same block (or overlapping ones) show as a wrong value.
struct Round {
    std::vector<std::shared_ptr<Filled<24>>> small;
    std::vector<std::shared_ptr<Filled<700>>> middle;
    std::vector<std::shared_ptr<Filled<5000>>> large;  // past the largest class: from the heap

    void Make(int count) {
        for (int i = 0; i < count; ++i) {
            const auto value = static_cast<unsigned char>(i + 1);
            small.push_back(std::allocate_shared<Filled<24>>(SmallBlockAllocator<Filled<24>>{}, value));
            middle.push_back(std::allocate_shared<Filled<700>>(SmallBlockAllocator<Filled<700>>{}, value));
            large.push_back(std::allocate_shared<Filled<5000>>(SmallBlockAllocator<Filled<5000>>{}, value));
        }
    }
    bool Intact() const {
        for (std::size_t i = 0; i < small.size(); ++i) {
            const auto value = static_cast<unsigned char>(i + 1);
            if (!small[i]->Holds(value) || !middle[i]->Holds(value) || !large[i]->Holds(value)) return false;
        }
        return true;
    }
    void Drop() {
        small.clear();
        middle.clear();
        large.clear();
    }
};

TEST(SmallBlocks, BlocksHeldAtOnceStayApartAndFreedOnesAreTakenAgainWithoutTheHeap) {
    constexpr int Count = 40;  // more than one run of the middle class
    Round round;
    round.small.reserve(Count);
    round.middle.reserve(Count);
    round.large.reserve(Count);
    round.Make(Count);
    EXPECT_TRUE(round.Intact());
    round.Drop();

    const bool counting = AllocationCountingActive();
    const std::size_t before = AllocationCount();
    round.Make(Count);
    if (counting) {
        EXPECT_EQ(AllocationCount() - before, static_cast<std::size_t>(Count));  // the large ones only
    }
    EXPECT_TRUE(round.Intact());
}

}  // namespace
}  // namespace engine::testing
