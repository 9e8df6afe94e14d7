#pragma once

namespace engine {

/// `co_await NextFrame{}`: suspends the routine until the scheduler's next per-frame pass.
struct NextFrame {};

/// `co_await WaitSeconds{s}`: suspends for `s` seconds of scaled game time, resuming in the first frame
/// at which that much scaled time has passed. A duration of zero or less does not suspend.
struct WaitSeconds {
    double seconds = 0;
};

/// `co_await WaitSecondsRealtime{s}`: as `WaitSeconds`, but on unscaled time, so it also runs out while
/// the game's time scale is 0.
struct WaitSecondsRealtime {
    double seconds = 0;
};

/// `co_await WaitUntil{predicate}`: suspends until `predicate()` returns true, asking it once per frame.
/// A predicate that is already true does not suspend. An exception thrown by the predicate comes out of
/// the `co_await`.
template <class Predicate>
struct WaitUntil {
    Predicate predicate;
};

template <class Predicate>
WaitUntil(Predicate) -> WaitUntil<Predicate>;

}  // namespace engine
