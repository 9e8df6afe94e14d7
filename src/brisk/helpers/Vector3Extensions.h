#pragma once
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace BriskKit::Vector3Extensions {

/// `v` with the other two components set to 0.
engine::Vector3 OnlyX(engine::Vector3 v);
engine::Vector3 OnlyY(engine::Vector3 v);
engine::Vector3 OnlyZ(engine::Vector3 v);

/// `v` with one component replaced.
engine::Vector3 WithX(engine::Vector3 v, float x);
engine::Vector3 WithY(engine::Vector3 v, float y);
engine::Vector3 WithZ(engine::Vector3 v, float z);

/// The two named components, in that order.
engine::Vector2 ToVector2XY(engine::Vector3 v);
engine::Vector2 ToVector2XZ(engine::Vector3 v);
engine::Vector2 ToVector2YZ(engine::Vector3 v);

/// `v` scaled to length `magnitude`; the zero vector stays zero.
engine::Vector3 WithMagnitude(engine::Vector3 v, float magnitude);

/// The point where two coplanar, non-parallel lines meet. False (and `intersection` zero) when the
/// lines are skew or parallel.
bool LineLineIntersection(engine::Vector3& intersection, engine::Vector3 linePoint1, engine::Vector3 lineVec1,
                          engine::Vector3 linePoint2, engine::Vector3 lineVec2);

}  // namespace BriskKit::Vector3Extensions
