#pragma once

namespace engine::physics {

/// Routes Bullet's allocations through `operator new` and keeps freed small blocks, one free list
/// per size, for reuse: the broadphase tree's nodes (taken and freed as bodies move between its
/// two sets), and what a body rebuilt or re-added takes (its proxy, compound, pair and contact
/// blocks), so that a warm step turns none of that into heap traffic. Must run before Bullet's
/// first allocation in the process (a block is freed by the hooks that made it), so the world
/// installs it while static objects are set up.
void InstallBulletMemory();

}  // namespace engine::physics
