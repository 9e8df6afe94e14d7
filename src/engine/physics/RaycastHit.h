#pragma once
#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

/// One hit of a ray, line or shape cast. The collider is borrowed: read it before the next frame's
/// destructions. A shape cast that starts inside a collider reports it with distance 0, the cast's
/// origin as point and the reversed cast direction as normal.
struct RaycastHit {
    Collider* collider = nullptr;
    /// Where the cast touched the collider, world space.
    Vector3 point;
    /// Surface normal at `point`, pointing back towards the cast.
    Vector3 normal;
    /// How far along the cast direction the shape (or ray) travelled before touching.
    float distance = 0.0f;

    /// The body the collider belongs to, or null for a static collider.
    Rigidbody* rigidbody() const;
    /// The collider's transform, or null when there is no collider.
    Transform* transform() const;
};

}  // namespace engine
