/*
 * Copies each scale received from the bound clock into an animator, and logs an error when none is
 * assigned.
 */
#include "brisk/time/setters/AnimationTimeScaleSetter.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"

ENGINE_REGISTER_TYPE(BriskTimes::TimeScaleSetters::AnimationTimeScaleSetter) {
    type.Base<BriskTimes::TimeScaleSetter>();
    type.Field("animationController", &BriskTimes::TimeScaleSetters::AnimationTimeScaleSetter::animationController);
}

namespace BriskTimes::TimeScaleSetters {

void AnimationTimeScaleSetter::OnTimeScaleChange(float scale) {
    engine::Animator* animator = animationController.Get();
    if (!animator) {
        engine::Log::Error(engine::Log::Format("AnimationTimeScaleSetter on \"{0}\": animationController is not set", name()));
        return;
    }
    // Assigned rather than multiplied, so a speed set elsewhere is replaced at the next scale
    // change.
    animator->speed = scale;
}

}  // namespace BriskTimes::TimeScaleSetters
