#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"
namespace Convoys::Interactables::Modules {
class Obstacle;
}

namespace Games {

/// The obstacles the pusher runs into, step after step. The physics world reports no contacts, so
/// the pusher looks for them itself: each step it sweeps its sphere along the move it is about to
/// make and tells the obstacles in the way that were not in its way at the previous step
/// (`Obstacle::PusherHit`), so an obstacle shoved for a whole stroke is hit once. Sweeping the move
/// rather than looking around the sphere after it also catches the quick strikes, where the solver
/// has already sent the obstacle clear by the next look. Buffers are reserved up front: a step
/// allocates nothing.
class PusherHits {
public:
    /// Colliders one step can report.
    static constexpr int kCapacity = 32;
    /// Gap below which a body counts as touching the sphere: the contact solver leaves the bodies it
    /// pushes a hair apart from it.
    static constexpr float kContactMargin = 0.05f;

    PusherHits();

    /// Finds the obstacles on `layerMask` that come within `kContactMargin` of the sphere of `radius`
    /// moving from `centre` by `move`, and hits those that were not in the way at the previous step.
    void Step(const engine::Vector3& centre, const engine::Vector3& move, float radius, std::int32_t layerMask);
    /// Forgets every contact: the next touch of each obstacle is a new hit.
    void Clear();

private:
    using ObstacleRef = engine::Ref<Convoys::Interactables::Modules::Obstacle>;

    std::vector<engine::RaycastHit> found_;
    std::vector<ObstacleRef> touching_;
    std::vector<ObstacleRef> previous_;
};

}  // namespace Games
