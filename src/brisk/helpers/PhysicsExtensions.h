#pragma once
#include <cstdint>

#include "engine/math/Vector3.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"

namespace BriskKit::PhysicsExtensions {

/// Probes an arc for obstacles with `rayNumber` line casts: the arc has radius `radius` around
/// `center`, starts along `startDirection` and turns `angle` degrees about `axis`, each cast a chord
/// between neighbouring points `angle` / `rayNumber` degrees apart. True with `hitInfo` set on the
/// first chord that hits; otherwise false with `hitInfo` an empty record (also when `rayNumber` is 0
/// or less, which casts nothing). Allocates nothing.
bool CircularCast(engine::Vector3 center, engine::Vector3 axis, float radius, engine::Vector3 startDirection,
                  float angle, std::int32_t rayNumber, engine::RaycastHit& hitInfo, std::int32_t layerMask,
                  engine::QueryTriggerInteraction queryTriggerInteraction);

}  // namespace BriskKit::PhysicsExtensions
