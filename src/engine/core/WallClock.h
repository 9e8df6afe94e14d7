#pragma once
#include <chrono>
#include <cstdint>

namespace engine {

/// The calendar time of the device. Pacing rules that must hold across pauses and app switches (the
/// gaps between ads, the analytics session clock) read it instead of game time. A run with a window
/// reads the system clock; a run without one (headless, offscreen) reads a simulated clock that
/// starts at `SimulatedEpoch` and moves only with the frames' real length, so that it is the same
/// in every run with the same flags. The loop moves it; tests move it by hand.
class WallClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    /// 2024-01-01 00:00:00 UTC, in Unix seconds: where a simulated clock starts.
    static constexpr std::int64_t SimulatedEpoch = 1'704'067'200;

    /// The current reading, to the system clock's precision.
    static TimePoint Now();
    /// `Now()` in whole seconds since 1970-01-01 00:00:00 UTC (rounded down).
    static std::int64_t UnixSeconds();
    /// Whether the simulated clock is in use.
    static bool simulated();

    /// Reads the system clock from now on: the state at start-up, and the one a window runs on.
    static void UseSystem();
    /// Reads a simulated clock from now on, standing at `start` until `Advance` moves it.
    static void UseSimulated(TimePoint start = TimePoint(std::chrono::seconds(SimulatedEpoch)));
    /// Moves the simulated clock on by `seconds`: the loop calls it once per frame with the frame's
    /// real length. Does nothing on the system clock, nor for a length that is not a positive number.
    static void Advance(double seconds);
};

}  // namespace engine
