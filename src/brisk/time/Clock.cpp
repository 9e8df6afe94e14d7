/*
 * Scales the shared deltas into a separate time line for each beat, and fades the scale with a
 * routine that runs on unscaled-by-this-clock frame time.
 */
#include "brisk/time/Clock.h"

#include <algorithm>

#include "brisk/time/BriskTime.h"
#include "engine/routines/Routines.h"

namespace BriskTimes {

Clock::Clock(float inTimeScale, bool inOnUpdate, bool inOnFixedUpdate)
    : onUpdate(inOnUpdate), onFixedUpdate(inOnFixedUpdate), timeScale(inTimeScale) {
    if (inOnUpdate)
        updateListener = BriskTime::OnUpdateClock.AddListener([this](float frameDelta) {
            // The scale is read on each beat, so changing it affects later deltas and leaves
            // accumulated time alone.
            delta = this->timeScale * frameDelta;
            current += delta;
        });
    if (inOnFixedUpdate)
        fixedUpdateListener = BriskTime::OnFixedUpdateClock.AddListener([this](float stepDelta) {
            deltaFixed = this->timeScale * stepDelta;
            currentFixed += deltaFixed;
        });
}

Clock::~Clock() {
    // The fade and both listeners use `this`, so they must be gone before the members are.
    engine::Routines::Kill(timeScaleFade);
    BriskTime::OnUpdateClock.RemoveListener(updateListener);
    BriskTime::OnFixedUpdateClock.RemoveListener(fixedUpdateListener);
}

void Clock::TimeScaleFadeTo(float value, float duration) {
    engine::Routines::Kill(timeScaleFade);
    timeScaleFade = engine::Routines::Start(Fade(value, duration));
}

engine::Routine Clock::Fade(float to, float duration) {
    const float from = timeScale;
    float elapsed = 0.0f;
    // Fading 1 to 0 over 1 second at 0.25 per frame gives 0.75, 0.5, 0.25, 0, then 0 once more
    // because the test includes equality. A negative duration changes nothing.
    while (elapsed <= duration) {
        elapsed += BriskTime::Delta();
        // A zero duration would divide 0 by 0 on a frozen frame: it means "at once".
        const float t = duration > 0.0f ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
        // Computed from the saved start, so a scale set by hand during a fade is overwritten at
        // the next step.
        timeScale = from + (to - from) * t;
        OnTimeScaleChange.Dispatch(timeScale);
        co_await engine::NextFrame{};
    }
}

}  // namespace BriskTimes
