#pragma once
#include <algorithm>

namespace BriskTimes::Timelines {

/// Base of a state recorded by a `Timeline<T>` (T is the concrete snapshot, kept by value): the clock
/// time it was captured at, and the two blends the timeline's lookup asks for.
template <class T>
class Snapshot {
public:
    /// Clock time of the capture, in seconds.
    float Time = 0.0f;

    virtual ~Snapshot() = default;

    /// A new state between this one and the later `to`, for clock time `t`.
    virtual T LerpTo(const T& to, float t) const = 0;
    /// A new state between the earlier `from` and this one, for clock time `t`.
    virtual T LerpFrom(const T& from, float t) const = 0;

    /// Blend factor of clock time `t` between two captures: 0 at `from`, 1 at `to`, clamped.
    /// Captures at one and the same time give 1 past them and 0 before.
    static float FromToPercent(const T& from, const T& to, float t) {
        const float span = to.Time - from.Time;
        if (span == 0.0f) return t < from.Time ? 0.0f : 1.0f;
        return std::clamp((t - from.Time) / span, 0.0f, 1.0f);
    }

protected:
    Snapshot() = default;
    explicit Snapshot(float time) : Time(time) {}
    Snapshot(const Snapshot&) = default;
    Snapshot& operator=(const Snapshot&) = default;
};

}  // namespace BriskTimes::Timelines
