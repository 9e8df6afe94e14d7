#pragma once
#include <functional>
#include <vector>

#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/ui/CanvasGroup.h"
#include "tarvo-tools/core/patterns/Prototype.h"

namespace TarvoTools::Menus::Utils {

/// A single flying reward element that is its own template: each `PlayAnimation` flies a pooled copy
/// from one point to another, growing along `scaleAnimationCurve` and fading in and out at the ends.
class CollectableSimple : public Core::DesignPatterns::Prototype<CollectableSimple> {
public:
    /// Flies a copy from `_from` to `_to` (world positions, z = 0) in `_duration` seconds; when it
    /// lands `_callback` runs and the copy goes back to the pool.
    void PlayAnimation(engine::Vector2 _from, engine::Vector2 _to, float _duration, std::function<void()> _callback = {});

    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::RectTransform> rectTransform;
    /// Scale over the flight, time and value both from 0 to 1.
    engine::AnimationCurve scaleAnimationCurve = engine::AnimationCurve::Linear();

protected:
    void OnClone() override {}
    void OnUnclone() override {}
};

}  // namespace TarvoTools::Menus::Utils
