#pragma once
#include "engine/vcam/BlendDefinition.h"

namespace engine::vcam {

/// A blend in progress: how long it has run and how long it lasts, and the curve that turns its
/// progress into the weight of the incoming camera. Its time and duration may be changed while it
/// runs (the camera manager stretches running blends this way).
class Blend {
public:
    static constexpr float kTimeTolerance = 1e-4f;

    Blend() = default;
    /// A blend at its start, lasting `definition.duration()`.
    explicit Blend(const BlendDefinition& definition) : definition_(definition), duration_(definition.duration()) {}

    /// Seconds blended so far.
    float timeInBlend() const { return timeInBlend_; }
    void SetTimeInBlend(float seconds) { timeInBlend_ = seconds; }
    /// Seconds the blend lasts in all.
    float duration() const { return duration_; }
    void SetDuration(float seconds) { duration_ = seconds; }
    /// Done once the time blended reaches the duration (within `kTimeTolerance`, so frame deltas
    /// summed in floats end the blend on the frame they should).
    bool IsComplete() const { return !(timeInBlend_ + kTimeTolerance < duration_); }
    /// Progress 0..1 shaped by the blend's curve: 0 shows the outgoing camera, 1 the incoming one.
    float BlendWeight() const;
    BlendStyle style() const { return definition_.style; }

    void Advance(float seconds) { timeInBlend_ += seconds; }

private:
    BlendDefinition definition_;
    float timeInBlend_ = 0.0f;
    float duration_ = 0.0f;
};

}  // namespace engine::vcam
