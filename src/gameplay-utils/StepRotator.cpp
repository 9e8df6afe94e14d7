/*
 * Drives a stepped spin from a smooth tween. `OnEnable` starts an endless linear tween of `angle`,
 * each tween update has `ApplyAngle` round that angle to a step and set the local rotation, and
 * `OnDisable` kills the tween.
 */
#include "gameplay-utils/StepRotator.h"

#include <bit>
#include <cmath>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "engine/tween/Tweens.h"

namespace Utils {

void StepRotator::OnEnable() {
    // Either value at zero or below would make a tween of no length or a step of no size.
    if (rotateSpeed <= 0.0f || rotateStep <= 0) {
        engine::Log::Error(engine::Log::Format(
            "StepRotator on \"{0}\": rotateSpeed ({1}) and rotateStep ({2}) must be above 0; it stays still", name(),
            rotateSpeed, rotateStep));
        return;
    }
    angle = 0.0f;
    const float turn = rotationDirection == RotationDirections::Left ? -360.0f : 360.0f;
    // Incremental loops carry on from the last end value, so `angle` runs on past one turn instead
    // of jumping back.
    tween =
        engine::Tweens::To([this] { return angle; }, [this](float value) { angle = value; }, turn, rotateSpeed, this)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Incremental)
            .OnUpdate([this] { ApplyAngle(); });
}

void StepRotator::OnDisable() { tween.Kill(); }

void StepRotator::ApplyAngle() {
    const float step = 360.0f / static_cast<float>(rotateStep);
    // With `rotateStep` 8, `step` is 45 and an angle of 100 gives 90. Floor rounds toward minus
    // infinity, so -100 gives -135.
    const float stepped = step * std::floor(angle / step);
    // The flag forces the first build: the initial `steppedBits_` of 0 already equals the bits of
    // angle 0.
    if (!stepped_ || std::bit_cast<std::uint32_t>(stepped) != steppedBits_) {
        stepped_ = true;
        steppedBits_ = std::bit_cast<std::uint32_t>(stepped);
        stepTurn_ = engine::Quaternion::AngleAxis(stepped, engine::Vector3::forward());
    }
    transform().SetLocalRotation(stepTurn_);
}

}  // namespace Utils

ENGINE_REGISTER_TYPE(Utils::StepRotator) {
    using Utils::StepRotator;
    type.Base<engine::Behaviour>();
    type.Field("rotateSpeed", &StepRotator::rotateSpeed);
    type.Field("rotateStep", &StepRotator::rotateStep);
    type.Enum("rotationDirection", &StepRotator::rotationDirection,
              {{"Right", StepRotator::RotationDirections::Right}, {"Left", StepRotator::RotationDirections::Left}});
}
