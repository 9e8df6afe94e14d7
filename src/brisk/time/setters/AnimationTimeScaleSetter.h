#pragma once
#include "brisk/time/TimeScaleSetter.h"
#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"

namespace BriskTimes::TimeScaleSetters {

/// Plays an animation controller at its clock's scale (the controller's `speed`).
class AnimationTimeScaleSetter : public TimeScaleSetter {
public:
    engine::Ref<engine::Animator> animationController;

protected:
    void OnTimeScaleChange(float scale) override;
};

}  // namespace BriskTimes::TimeScaleSetters
