#pragma once

namespace engine::vcam {

/// How a blend moves from one camera to the next. The numbers are the ones designer assets store.
enum class BlendStyle {
    /// No blend: the new camera takes over at once.
    Cut = 0,
    /// Slow at both ends (sine in-out).
    EaseInOut = 1,
    /// Slow start (quadratic).
    EaseIn = 2,
    /// Slow end (quadratic).
    EaseOut = 3,
    /// Very slow start (cubic).
    HardIn = 4,
    /// Very slow end (cubic).
    HardOut = 5,
    Linear = 6,
    /// The blend definition's own curve.
    Custom = 7,
};

}  // namespace engine::vcam
