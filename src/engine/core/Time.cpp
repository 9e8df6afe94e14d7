/*
 * Keeps one process-wide clock that the frame loop advances and the getters read. Each frame goes
 * through `BeginFrame`, which clamps and scales the frame's length and adds it to an accumulator,
 * then `TakeFixedSteps`, which turns the accumulator into a count of whole physics steps.
 * `BeginFixedStep` and `EndFixedStep` then bracket each step, and between them `deltaTime` and
 * `time` answer for the step instead of the frame.
 */
#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Resets.h"

namespace engine {
namespace {

struct State {
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    // Sums are kept in double, so small steps still count after a long run; the getters narrow
    // them to float.
    double time = 0.0;
    double unscaledTime = 0.0;
    double fixedTime = 0.0;
    double accumulator = 0.0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1.0f;
    float maximumDeltaTime = 1.0f / 3.0f;
    int frameCount = 0;
    bool inFixedStep = false;
};

State& state() {
    static State instance;
    return instance;
}

}  // namespace

float Time::deltaTime() {
    const State& s = state();
    return s.inFixedStep ? s.fixedDeltaTime : s.deltaTime;
}
float Time::unscaledDeltaTime() { return state().unscaledDeltaTime; }
float Time::time() {
    const State& s = state();
    return static_cast<float>(s.inFixedStep ? s.fixedTime : s.time);
}
float Time::unscaledTime() { return static_cast<float>(state().unscaledTime); }
float Time::fixedTime() { return static_cast<float>(state().fixedTime); }
float Time::fixedDeltaTime() { return state().fixedDeltaTime; }

void Time::SetFixedDeltaTime(float seconds) {
    // Written as a negated comparison so that NaN is refused too. Zero must not get in, as
    // `TakeFixedSteps` divides by this value.
    if (!(seconds > 0.0f)) {
        Log::Error(Log::Format("Time.fixedDeltaTime must be positive, not {0}", seconds));
        return;
    }
    state().fixedDeltaTime = seconds;
}

float Time::timeScale() { return state().timeScale; }

void Time::SetTimeScale(float scale) {
    if (!(scale >= 0.0f)) {
        Log::Error(Log::Format("Time.timeScale can't be negative ({0})", scale));
        return;
    }
    state().timeScale = scale;
}

float Time::maximumDeltaTime() { return state().maximumDeltaTime; }

void Time::SetMaximumDeltaTime(float seconds) {
    if (seconds > 0.0f) state().maximumDeltaTime = seconds;
}

int Time::frameCount() { return state().frameCount; }
bool Time::inFixedTimeStep() { return state().inFixedStep; }

void Time::BeginFrame(float unscaledSeconds) {
    State& s = state();
    // NaN or a clock going backwards counts as no time.
    s.unscaledDeltaTime = unscaledSeconds > 0.0f ? std::min(unscaledSeconds, s.maximumDeltaTime) : 0.0f;
    // Scaled after the clamp: with a cap of 1/3 s and a scale of 2, a frame can still advance 2/3
    // s.
    s.deltaTime = s.unscaledDeltaTime * s.timeScale;
    s.time += s.deltaTime;
    s.unscaledTime += s.unscaledDeltaTime;
    s.accumulator += s.deltaTime;
    ++s.frameCount;
}

int Time::TakeFixedSteps() {
    State& s = state();
    // A little tolerance so that a frame of exactly n steps (1/50 s at 50 Hz) is n steps, not n-1.
    const double step = s.fixedDeltaTime;
    const int steps = static_cast<int>((s.accumulator + step * 1e-4) / step);
    // The remainder carries over: 0.05 s at a step of 0.02 gives 2 steps and leaves 0.01. The
    // tolerance can round up past what was there, hence the floor at zero.
    s.accumulator = std::max(0.0, s.accumulator - steps * step);
    return steps;
}

void Time::BeginFixedStep() {
    State& s = state();
    s.fixedTime += s.fixedDeltaTime;
    s.inFixedStep = true;
}

void Time::EndFixedStep() { state().inFixedStep = false; }

void Time::Reset() { state() = State{}; }

namespace {

const Resets::Registrar reset{"engine.time", [] { Time::Reset(); }, {.after = {"engine.scenes"}}};

}  // namespace

}  // namespace engine
