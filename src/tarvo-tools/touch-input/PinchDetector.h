#pragma once
#include "engine/math/Vector2.h"

namespace TarvoTools::TouchInput {

/// Pinch (change of distance) and turn (change of angle) of two fingers, read from the engine's
/// touch list. The results of the last computation stay readable until the next one.
class PinchDetector {
public:
    PinchDetector() = delete;

    static constexpr float pinchTurnRatio = 1.5707964f;
    /// Degrees.
    static constexpr float minTurnAngle = 0.1f;
    static constexpr float pinchRatio = 1.0f;
    /// Pixels.
    static constexpr float minPinchDistance = 0.1f;
    static constexpr float panRatio = 1.0f;
    static constexpr float minPanDistance = 0.1f;
    static constexpr float minSwipeDistance = 0.1f;

    static inline float turnAngleDelta = 0.0f;
    static inline float turnAngle = 0.0f;
    static inline float pinchDistanceDelta = 0.0f;
    static inline float pinchDistance = 0.0f;

    /// Resets the results, then, when exactly two touches are down and one of them moves this frame,
    /// measures this frame's pinch and turn against the positions of the previous frame.
    static void Calculate();

    /// Angle of `b` seen from `a`, in degrees, 0..360 counter-clockwise from the positive x axis.
    static float Angle(engine::Vector2 a, engine::Vector2 b);
};

}  // namespace TarvoTools::TouchInput
