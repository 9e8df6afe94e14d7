#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace engine::physics {

/// One move flag per table slot, raised by the transforms (`Transform::AddMoveFlag`) and lowered by
/// the world's sync. Flags sit in fixed blocks, so their addresses hold while the table grows, and
/// `ForEachRaised` reads a block eight flags at a time: a step walks every slot's flag, and in a
/// long level nearly all of them are down.
class MoveFlags {
public:
    std::uint8_t& operator[](std::size_t slot) { return (*blocks_[slot / kBlock])[slot % kBlock]; }
    std::size_t size() const { return size_; }
    /// Makes flags, down, up to `count` slots.
    void Resize(std::size_t count) {
        while (blocks_.size() * kBlock < count) blocks_.push_back(std::make_unique<Block>());
        size_ = std::max(size_, count);
    }

    /// Calls `visit(slot)` for each raised flag, in slot order. A flag is read when its slot is
    /// reached, so one raised or lowered by a visit ahead of the walk is seen as it is then.
    template <class Visit>
    void ForEachRaised(Visit&& visit) {
        for (std::size_t first = 0; first < size_; first += kWord) {
            std::uint8_t* flags = &(*this)[first];
            std::uint64_t word;
            std::memcpy(&word, flags, kWord);  // slots past the end are down: blocks start zeroed
            if (word == 0) continue;
            for (std::size_t i = 0; i < kWord && first + i < size_; ++i)
                if (flags[i]) visit(first + i);
        }
    }

private:
    static constexpr std::size_t kBlock = 4096;
    static constexpr std::size_t kWord = sizeof(std::uint64_t);
    static_assert(kBlock % kWord == 0);
    using Block = std::array<std::uint8_t, kBlock>;
    std::vector<std::unique_ptr<Block>> blocks_;
    std::size_t size_ = 0;
};

}  // namespace engine::physics
