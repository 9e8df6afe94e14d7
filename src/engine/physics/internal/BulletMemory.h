#pragma once

namespace engine::physics {

/// Routes Bullet's allocations through `operator new` and keeps freed blocks of its broadphase
/// tree's node size for reuse: a body moving between the tree's two sets frees and takes nodes,
/// which a warm step must not turn into heap traffic. Must run before Bullet's first allocation in
/// the process (a block is freed by the hooks that made it), so the world installs it while static
/// objects are set up.
void InstallBulletMemory();

}  // namespace engine::physics
