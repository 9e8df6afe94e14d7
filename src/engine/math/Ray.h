#pragma once

#include "engine/math/Vector3.h"

namespace engine {

/// A half-line from origin along a unit direction: camera picking, physics casts.
struct Ray {
    Vector3 origin;
    /// Unit length when made through the constructor; keep it so when assigning directly.
    Vector3 direction = Vector3::forward();

    constexpr Ray() = default;
    /// The direction is normalized (a zero direction stays zero).
    Ray(Vector3 inOrigin, Vector3 inDirection) : origin(inOrigin), direction(inDirection.normalized()) {}

    /// The point `distance` units along the ray.
    constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
