#pragma once
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "brisk/time/BriskTime.h"
#include "brisk/time/Clock.h"
#include "brisk/time/timelines/Snapshot.h"
#include "engine/core/Behaviour.h"

namespace BriskTimes::Timelines {

/// What a timeline is doing; recording and playing exclude each other.
enum class Modes { Idle = 0, Record = 1, Play = 2 };

/// Records an object's state every `recordEvery` seconds of a named clock and plays it back later,
/// blending between the recorded states. Subclasses say what a state is (`Record` captures one into
/// `snapshots`, `Play` applies one); this base owns timing, ordering and lookup. Playback follows
/// the clock's own time, so a frozen clock freezes it and a slowed one slows it.
template <class T>
class Timeline : public engine::Behaviour {
    static_assert(std::is_base_of_v<Snapshot<T>, T>, "a timeline records snapshots derived from Snapshot<T>");

public:
    /// Name of the clock followed; the empty name is a clock like any other.
    std::string clockName;
    /// Capture interval in clock seconds.
    float recordEvery = 0.25f;

    Modes Mode() const { return mode; }
    const std::vector<T>& Snapshots() const { return snapshots; }

    /// From `Idle` only: starts recording with a capture at the current clock time.
    void StartRecord() {
        if (mode != Modes::Idle) return;
        mode = Modes::Record;
        const float now = BoundClock().Current();
        recordNextSnapshot = now + recordEvery;
        Record(now);
    }

    /// From `Record` only: a last capture, then the snapshots are sorted by time (stable).
    void StopRecord() {
        if (mode != Modes::Record) return;
        mode = Modes::Idle;
        const float now = BoundClock().Current();
        recordNextSnapshot = now + recordEvery;
        Record(now);
        std::stable_sort(snapshots.begin(), snapshots.end(),
                         [](const T& a, const T& b) { return a.Time < b.Time; });
    }

    /// From `Idle` only.
    void StartPlay() {
        if (mode == Modes::Idle) mode = Modes::Play;
    }
    /// From `Play` only.
    void StopPlay() {
        if (mode == Modes::Play) mode = Modes::Idle;
    }

    /// The recorded state at clock time `time`: the first or last snapshot outside the recorded
    /// span, otherwise a blend of the two snapshots around `time`; none without snapshots.
    std::optional<T> GetSnapshotAt(float time) const {
        if (snapshots.empty()) return std::nullopt;
        const T& first = snapshots.front();
        const T& last = snapshots.back();
        if (!(time > first.Time)) return first;  // a NaN time included
        if (time >= last.Time) return last;

        // From here first.Time < time < last.Time, so both scans below stop inside the list: the
        // last snapshot ends a forward scan and the first one a backward scan.
        const std::size_t lastIndex = snapshots.size() - 1;
        std::size_t j = EstimateIndex(time - first.Time, lastIndex);
        if (snapshots[j].Time <= time) {
            do ++j;
            while (j < lastIndex && snapshots[j].Time < time);
            return snapshots[j].LerpFrom(snapshots[j - 1], time);
        }
        // A time between the first two snapshots blends them like any other pair.
        do --j;
        while (j > 0 && snapshots[j].Time > time);
        return snapshots[j].LerpTo(snapshots[j + 1], time);
    }

    void Start() override { clock = &BriskTime::GetClock(clockName); }

    void Update() override {
        if (mode == Modes::Record) {
            const float now = clock->Current();
            if (now >= recordNextSnapshot) {
                recordNextSnapshot = now + recordEvery;
                Record(now);
            }
        } else if (mode == Modes::Play) {
            if (const std::optional<T> snapshot = GetSnapshotAt(clock->Current())) Play(*snapshot);
        }
    }

protected:
    Timeline() = default;

    /// Captures the state at clock time `time` into a new snapshot appended to `snapshots`.
    virtual void Record(float time) = 0;
    /// Applies a recorded (or blended) state.
    virtual void Play(const T& snapshot) = 0;

    /// Recorded states; sorted by time once recording stops. Recording again appends.
    std::vector<T> snapshots;

private:
    /// ⌊elapsed / recordEvery⌋ limited to [0, lastIndex] (a zero or negative interval included).
    std::size_t EstimateIndex(float elapsed, std::size_t lastIndex) const {
        const double estimate = std::floor(static_cast<double>(elapsed) / static_cast<double>(recordEvery));
        if (!(estimate > 0.0)) return 0;
        if (estimate >= static_cast<double>(lastIndex)) return lastIndex;
        return static_cast<std::size_t>(estimate);
    }

    /// The clock, bound when the component starts, or earlier by a recording started before that.
    Clock& BoundClock() {
        if (!clock) clock = &BriskTime::GetClock(clockName);
        return *clock;
    }

    Clock* clock = nullptr;
    float recordNextSnapshot = -std::numeric_limits<float>::infinity();
    Modes mode = Modes::Idle;
};

}  // namespace BriskTimes::Timelines
