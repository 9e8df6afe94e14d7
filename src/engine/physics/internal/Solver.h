#pragma once
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>

namespace engine::physics {

/// Bullet's sequential-impulse solver, with room for its per-step rows made ahead: its pools grow
/// to the largest step seen so far, so without this the first crowded step of a level (a pile-up,
/// a horde on the pusher) allocates in the middle of play. Solving is Bullet's own, unchanged.
class Solver final : public btSequentialImpulseConstraintSolver {
public:
    /// Room for a step over `bodies` bodies with up to `contacts` contact points between them.
    void Reserve(int bodies, int contacts);
};

}  // namespace engine::physics
