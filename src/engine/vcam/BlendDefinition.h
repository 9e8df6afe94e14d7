#pragma once
#include "engine/tween/AnimationCurve.h"
#include "engine/vcam/BlendStyle.h"

namespace engine::vcam {

/// How to blend into a camera: a style and a duration, plus a designer curve for `Custom`.
struct BlendDefinition {
    BlendStyle style = BlendStyle::EaseInOut;
    /// Seconds the blend lasts (ignored by `Cut`).
    float time = 2.0f;
    /// Weight of the incoming camera over the blend's progress 0..1, for `Custom`. A curve without
    /// keys blends linearly.
    AnimationCurve customCurve;

    /// Seconds the blend really lasts: 0 for a cut or a duration that is not positive.
    float duration() const;
    /// Weight of the incoming camera at `progress` (0..1, clamped) of the blend.
    float Evaluate(float progress) const;
};

}  // namespace engine::vcam
