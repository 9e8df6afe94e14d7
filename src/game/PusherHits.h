#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Collider;
}
namespace Convoys::Interactables::Modules {
class Obstacle;
}

namespace Games {

/// The obstacles the pusher runs into, step after step. The physics world reports no contacts, so
/// the pusher looks for them itself: each step it looks around the place its sphere is about to
/// move to and tells the obstacles there that were not there at the previous step
/// (`Obstacle::PusherHit`), so an obstacle shoved for a whole stroke is hit once. Looking where the
/// sphere goes, before the step, rather than where it is after it also catches the quick strikes,
/// where the solver has already sent the obstacle clear by the next look.
///
/// A look is one sphere overlap: the sphere-against-box and sphere-against-sphere tests of the
/// physics library are cheap, where a sweep of the move, near the box it shoves, costs a
/// penetration solve per candidate (several times the rest of a frame). A move longer than the
/// sphere's diameter in one step could pass an obstacle unseen; the pusher's smoothing keeps its
/// moves well below that. Buffers are reserved up front: a step allocates nothing.
class PusherHits {
public:
    /// Colliders one step can report.
    static constexpr int kCapacity = 32;
    /// Gap below which a body counts as touching the sphere: the contact solver leaves the bodies it
    /// pushes about that close to it.
    static constexpr float kContactMargin = 0.1f;

    PusherHits();

    /// Finds the obstacles on `layerMask` within `kContactMargin` of the sphere of `radius` at
    /// `centre` + `move`, where this step takes it, and hits those that were not there at the
    /// previous step.
    void Step(const engine::Vector3& centre, const engine::Vector3& move, float radius, std::int32_t layerMask);
    /// Forgets every contact: the next touch of each obstacle is a new hit.
    void Clear();

private:
    using ObstacleRef = engine::Ref<Convoys::Interactables::Modules::Obstacle>;

    std::vector<engine::Collider*> found_;
    std::vector<ObstacleRef> touching_;
    std::vector<ObstacleRef> previous_;
};

}  // namespace Games
