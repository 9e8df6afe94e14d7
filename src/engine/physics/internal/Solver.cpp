#include "engine/physics/internal/Solver.h"

namespace engine::physics {

void Solver::Reserve(int bodies, int contacts) {
    // One solver body per body of the island batch and a fixed one; a contact row and a friction
    // row per contact point, and their order lists (twice the contacts when rows are shuffled).
    m_tmpSolverBodyPool.reserve(bodies + 1);
    m_tmpSolverContactConstraintPool.reserve(contacts);
    m_tmpSolverContactFrictionConstraintPool.reserve(contacts);
    m_orderTmpConstraintPool.reserve(2 * contacts);
    m_orderFrictionConstraintPool.reserve(contacts);
}

}  // namespace engine::physics
