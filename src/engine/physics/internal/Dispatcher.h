#pragma once
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>

namespace engine::physics {

/// Bullet's collision dispatcher, with room made ahead in its list of contact manifolds (one per
/// pair of shapes that came near each other), which otherwise grows at the first step that has
/// more of them than any step before. Dispatching is Bullet's own, unchanged.
class Dispatcher final : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;
    /// Room for `manifolds` manifolds at once.
    void Reserve(int manifolds) { m_manifoldsPtr.reserve(manifolds); }
};

}  // namespace engine::physics
