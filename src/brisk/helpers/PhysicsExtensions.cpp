/*
 * Approximates an arc by a chain of chords and line casts along them in order, stopping at the
 * first hit.
 */
#include "brisk/helpers/PhysicsExtensions.h"

#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"

namespace BriskKit::PhysicsExtensions {

bool CircularCast(engine::Vector3 center, engine::Vector3 axis, float radius, engine::Vector3 startDirection,
                  float angle, std::int32_t rayNumber, engine::RaycastHit& hitInfo, std::int32_t layerMask,
                  engine::QueryTriggerInteraction queryTriggerInteraction) {
    const engine::Vector3 arm = startDirection.normalized() * radius;
    engine::Vector3 chordStart = center + arm;
    for (std::int32_t k = 1; k <= rayNumber; ++k) {
        // Each turn is measured from the start, so steps do not accumulate rounding: 90 degrees in
        // 3 casts gives 30, 60 and 90.
        const float turn = angle / static_cast<float>(rayNumber) * static_cast<float>(k);
        const engine::Vector3 chordEnd = center + engine::Quaternion::AngleAxis(turn, axis) * arm;
        if (engine::Physics::Linecast(chordStart, chordEnd, hitInfo, layerMask, queryTriggerInteraction)) return true;
        chordStart = chordEnd;
    }
    // Clears whatever record the caller passed in, even if the loop never ran.
    hitInfo = engine::RaycastHit{};
    return false;
}

}  // namespace BriskKit::PhysicsExtensions
