#pragma once
#include <string>

namespace engine {

/// A named state of an `AnimatorController`: one clip-like cycle of `length` seconds that either
/// loops or holds at its end.
struct AnimatorState {
    std::string name;
    /// Seconds of one cycle at speed 1.
    float length = 1.0f;
    bool loop = true;
    /// Playback rate of this state, on top of the animator's `speed`.
    float speed = 1.0f;
    /// Float parameter multiplying `speed` (a walk cycle's "Speed"); empty for none.
    std::string speedParameter;
    /// Normalized shift of the cycle, so that copies of one animation run out of step.
    float cycleOffset = 0.0f;
    /// Float parameter used instead of `cycleOffset` (a walk cycle's "CycleOffset"); empty for none.
    std::string cycleOffsetParameter;
};

}  // namespace engine
