#pragma once

namespace engine {

/// The engine's clock, advanced by the loop once per frame and once per physics step. Inside a
/// physics step `deltaTime` answers the fixed step, as physics code expects.
class Time {
public:
    /// Scaled seconds of this frame (the fixed step inside a physics step).
    static float deltaTime();
    /// Real seconds of this frame, clamped by `maximumDeltaTime` but not scaled.
    static float unscaledDeltaTime();
    /// Scaled game time since start: constant within a frame.
    static float time();
    /// Unscaled game time since start.
    static float unscaledTime();
    /// Game time at the current physics step.
    static float fixedTime();
    static float fixedDeltaTime();
    /// Sets the physics step; values that are not positive are refused.
    static void SetFixedDeltaTime(float seconds);
    static float timeScale();
    /// Scales game time; negative values are refused (0 freezes it).
    static void SetTimeScale(float scale);
    static float maximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);
    /// Frames begun so far (1 during the first frame).
    static int frameCount();
    static bool inFixedTimeStep();

    /// Loop only: starts a frame of `unscaledSeconds` real time.
    static void BeginFrame(float unscaledSeconds);
    /// Loop only: the number of physics steps due this frame, consuming them from the accumulator.
    static int TakeFixedSteps();
    /// Loop only: brackets one physics step.
    static void BeginFixedStep();
    static void EndFixedStep();
    /// Back to the state at start-up (tests).
    static void Reset();
};

}  // namespace engine
