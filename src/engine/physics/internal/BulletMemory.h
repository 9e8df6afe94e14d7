#pragma once
#include <array>
#include <cstddef>

namespace engine::physics {

/// Routes Bullet's allocations through `operator new` and keeps freed blocks, one free list per
/// size class, for reuse: the broadphase tree's nodes (taken and freed as bodies move between its
/// two sets), what a body rebuilt or re-added takes (its proxy, compound, pair and contact blocks),
/// and the arrays a step grows (up to 1 MiB, in power-of-two classes past 1 KiB), so that a warm
/// step turns none of that into heap traffic. Must run before Bullet's
/// first allocation in the process (a block is freed by the hooks that made it), so the world
/// installs it while static objects are set up.
void InstallBulletMemory();

/// How many of Bullet's requests so far found no kept block and went to the heap (blocks made ahead
/// by `BlockReserve` do not count): the world compares it around a step to tell one that outgrew
/// the room made for it.
long long BulletHeapRequests();

/// Freed blocks to have waiting ahead of a known demand: what a tree built switched off will take
/// when it wakes (its shapes, objects, bodies and broadphase entries), made while it is built so that
/// the frame that wakes it finds them kept. Only kept sizes count (16-byte classes up to 1 KiB,
/// power-of-two ones up to 1 MiB); each class is topped up to the demand, so a class already holding
/// enough costs nothing.
class BlockReserve {
public:
    static constexpr std::size_t kClasses = 74;
    /// `count` more blocks of `size` bytes.
    void Add(std::size_t size, int count = 1);
    /// One more block of the class of `block`, a block these hooks handed out.
    void AddLike(const void* block);
    /// Tops every class's free list up to its demand.
    void Fill() const;

private:
    std::array<int, kClasses> demand_{};
};

}  // namespace engine::physics
