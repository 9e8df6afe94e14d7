#pragma once
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"
#include "engine/signals/ASignal.h"
#include "engine/signals/ListenerId.h"

namespace BriskTimes {

/// A named time line with its own scale, advanced by `BriskTime`'s beats: each frame (and physics
/// step) it adds `timeScale` × the shared delta. One group of objects reads a clock so that it can be
/// slowed, sped up or frozen without touching the rest of the game. Get shared ones with
/// `BriskTime::GetClock(name)`.
class Clock {
public:
    /// Subscribes to the frame beat if `onUpdate` and to the physics-step beat if `onFixedUpdate`,
    /// after every clock made before it.
    Clock(float timeScale, bool onUpdate, bool onFixedUpdate);
    /// Leaves the beats and stops a running fade.
    ~Clock();
    Clock(const Clock&) = delete;
    Clock& operator=(const Clock&) = delete;

    float TimeScale() const { return timeScale; }
    /// Sets the scale at once; does not raise `OnTimeScaleChange`.
    void TimeScale(float value) { timeScale = value; }
    float Current() const { return current; }
    float Delta() const { return delta; }
    float CurrentFixed() const { return currentFixed; }
    float DeltaFixed() const { return deltaFixed; }

    /// Moves the scale linearly to `value` over `duration` seconds of the shared frame time, one
    /// step per frame on the routine scheduler, the first step inside this call. A fade already
    /// running is stopped first, so the new one starts from the scale reached so far. A `duration`
    /// of 0 reaches `value` on the first step.
    void TimeScaleFadeTo(float value, float duration);

    /// Raised with the new scale at every step of a fade.
    engine::ASignalT<float> OnTimeScaleChange;

private:
    engine::Routine Fade(float to, float duration);

    bool onUpdate;
    bool onFixedUpdate;
    float timeScale;
    engine::RoutineHandle timeScaleFade;
    float current = 0.0f;
    float delta = 0.0f;
    float currentFixed = 0.0f;
    float deltaFixed = 0.0f;
    engine::ListenerId updateListener;
    engine::ListenerId fixedUpdateListener;
};

}  // namespace BriskTimes
