#pragma once
#include <vector>

#include "brisk/helpers/Range.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/ui/CanvasGroup.h"
#include "tarvo-tools/core/patterns/Prototype.h"

namespace TarvoTools::Menus::Utils {

/// A UI element that pops pooled copies of itself: each copy appears at a point with a random tilt,
/// fades and grows along designer curves for a random duration, then goes back to the pool.
class UiPopable : public Core::DesignPatterns::Prototype<UiPopable> {
public:
    /// Pops a copy at `_position` (world space).
    void Pop(engine::Vector3 _position);

    engine::Ref<engine::CanvasGroup> canvasGroup;
    /// Seconds a pop lasts.
    BriskKit::Range durationRange{1.0f, 1.25f};
    /// Scale a pop grows to.
    BriskKit::Range scaleRange{1.0f, 1.5f};
    /// Tilt about the screen axis, in degrees.
    BriskKit::Range rotationRange{-15.0f, 15.0f};
    /// Opacity and scale (as a fraction of the drawn scale) over the pop, time from 0 to 1.
    engine::AnimationCurve alphaAnimationCurve = engine::AnimationCurve::Linear();
    engine::AnimationCurve scaleAnimationCurve = engine::AnimationCurve::Linear();

protected:
    void OnClone() override {}
    /// A copy that returns while its tweens still run (a slowed game) must not be animated by them
    /// once it is handed out again.
    void OnUnclone() override;
};

}  // namespace TarvoTools::Menus::Utils
