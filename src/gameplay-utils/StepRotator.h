#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/math/Quaternion.h"
#include "engine/tween/Tween.h"

namespace Utils {

/// A ticking spinner (a clock hand, a radar dish): while enabled it turns about its local forward
/// (z) axis in `rotateStep` jumps per turn, one turn every `rotateSpeed` seconds, without end.
class StepRotator : public engine::Behaviour {
public:
    /// Which way it turns: `Right` toward +360°, `Left` toward −360°.
    enum class RotationDirections : std::int32_t { Right = 0, Left = 1 };

    /// Seconds per turn.
    float rotateSpeed = 1.0f;
    /// Jumps per turn.
    std::int32_t rotateStep = 8;
    RotationDirections rotationDirection = RotationDirections::Right;

    void OnEnable() override;
    void OnDisable() override;

private:
    /// Turns to the last whole step reached by `angle`.
    void ApplyAngle();

    /// The running tween of the angle, in degrees, over all turns so far.
    engine::Tween tween;
    float angle = 0.0f;
    /// The step angle last turned to (its bits) and its rotation: between two steps the angle is
    /// the same every frame, and its sine and cosine are not worked out again.
    bool stepped_ = false;
    std::uint32_t steppedBits_ = 0;
    engine::Quaternion stepTurn_;
};

}  // namespace Utils
