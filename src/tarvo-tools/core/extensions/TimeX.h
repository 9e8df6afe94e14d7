#pragma once

namespace TarvoTools::Core::Extensions {

/// Timers against the engine's scaled game time since start.
class TimeX {
public:
    /// True once `duration` seconds have passed since `startTime`.
    static bool IsTimeUp(float startTime, float duration);
    /// Elapsed fraction of `duration` since `startTime`, clamped to [0, 1] (1 for a duration of 0 or
    /// less once started).
    static float TimeProgression(float startTime, float duration);
};

}  // namespace TarvoTools::Core::Extensions
