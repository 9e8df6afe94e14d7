#pragma once
#include <chrono>

#include "engine/core/WallClock.h"
#include "tarvo-tools/core/patterns/SingletonAutoInitialize.h"

namespace TarvoTools::QuillManager {

/// The analytics session clock: seconds the app has really been running, measured on the device's
/// wall clock (`engine::WallClock`, simulated in runs without a window) frame by frame. A frame adds
/// at most one second, so a stall or a return from the background (when no frames run) adds at most
/// one second. Created before the first scene, or on first use.
class AnalyticsTime : public Core::DesignPatterns::SingletonAutoInitialize<AnalyticsTime> {
public:
    using DateTime = engine::WallClock::TimePoint;

    /// The local date and time of the previous frame.
    DateTime previousDateTimeNow;
    /// Length of the last frame on the wall clock.
    std::chrono::duration<double> timeSpan{0};
    /// Summed in double: a float total takes in a 60 Hz frame only to its own step (a quarter of a
    /// millisecond from 34 minutes of session on), and level times read 0.4 % short.
    double sessionPlaytime = 0.0;

    float SessionPlaytime() const { return static_cast<float>(sessionPlaytime); }

    /// The live instance, created in the persistent scene when there is none (nullptr only while
    /// the application quits).
    static AnalyticsTime* Current();
    /// `SessionPlaytime` of `Current()`; 0 while the application quits.
    static float CurrentSessionPlaytime();
    void Start() override;
    void Update() override;
};

}  // namespace TarvoTools::QuillManager
