#pragma once

namespace engine {

/// The standard easing curves, named by family and direction. `OutQuad` is the default of every
/// new tween.
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

/// Eased fraction of `t` in [0, 1] (every curve maps 0 to 0 and 1 to 1; back and elastic overshoot
/// in between).
float Evaluate(Ease ease, float t);

}  // namespace engine
