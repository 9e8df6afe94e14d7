#pragma once
#include <cstdint>
#include <functional>

namespace engine {

/// The calendar time of the device, in whole UTC Unix seconds. Pacing rules that must hold across
/// pauses and app switches read it instead of game time; tests put in a clock they move by hand.
class WallClock {
public:
    using Source = std::function<std::int64_t()>;

    /// Seconds since 1970-01-01 00:00:00 UTC, from the system clock or the clock set for tests.
    static std::int64_t Now();
    /// Answers `Now()` from `source` until `Reset()`; an empty source goes back to the system clock.
    static void SetForTests(Source source);
    static void Reset();
};

}  // namespace engine
