#pragma once
#include <cstdint>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace Games {

/// Walks `position` along `move` in sub-steps no longer than `maxStepLength`, at most `maxIteration`
/// of them, handing each to `validate(position, stepMovement)`, which moves `position` in place when
/// it accepts the sub-step and leaves it when it refuses. A refused sub-step does not end the walk:
/// the next one tries again from where the position stayed. Movement beyond the budget is dropped.
/// Answers the number of sub-steps taken.
template <class Validate>
std::int32_t WalkInSubSteps(engine::Vector3& position, const engine::Vector3& move, float maxStepLength,
                            std::int32_t maxIteration, Validate&& validate) {
    float remaining = move.magnitude();
    if (maxIteration < 1 || !(remaining > 0.0f) || !(maxStepLength > 0.0f)) return 0;
    const engine::Vector3 direction = move / remaining;
    std::int32_t taken = 0;
    while (true) {
        const float step = engine::Mathf::Min(remaining, maxStepLength);
        validate(position, direction * step);
        ++taken;
        if (taken == maxIteration) break;
        remaining -= step;
        if (remaining <= 0.0f) break;
    }
    return taken;
}

}  // namespace Games
