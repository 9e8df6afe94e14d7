#include "engine/core/WallClock.h"

#include <cmath>

#include "engine/core/Resets.h"

namespace engine {

namespace {

struct State {
    bool simulated = false;
    WallClock::TimePoint start;
    /// Seconds the simulated clock has moved since `start`, summed as the frames come.
    double elapsed = 0.0;
};

State& state() {
    static State instance;
    return instance;
}

}  // namespace

WallClock::TimePoint WallClock::Now() {
    const State& s = state();
    if (!s.simulated) return std::chrono::system_clock::now();
    return s.start + std::chrono::duration_cast<TimePoint::duration>(std::chrono::duration<double>(s.elapsed));
}

std::int64_t WallClock::UnixSeconds() {
    return std::chrono::floor<std::chrono::seconds>(Now().time_since_epoch()).count();
}

bool WallClock::simulated() { return state().simulated; }

void WallClock::UseSystem() { state() = State{}; }

void WallClock::UseSimulated(TimePoint start) { state() = State{true, start, 0.0}; }

void WallClock::Advance(double seconds) {
    State& s = state();
    // A broken frame length (NaN, infinite) moves nothing.
    if (s.simulated && seconds > 0.0 && std::isfinite(seconds)) s.elapsed += seconds;
}

namespace {

const Resets::Registrar reset{"engine.wallclock", [] { WallClock::UseSystem(); }, {.after = {"engine.scenes"}}};

}  // namespace

}  // namespace engine
