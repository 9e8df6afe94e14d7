/*
 * Starts two endless tweens on one transform after a random delay. Start schedules StartMotions,
 * which creates the spin and the bob, and OnDestroy kills all three handles.
 */
#include "brisk/helpers/ObjectRotation.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"

namespace BriskKit::Helpers {

void ObjectRotation::Start() {
    // The negated test also turns away NaN, which `loopDuration <= 0.0f` would let through.
    if (!(loopDuration > 0.0f)) {
        engine::Log::Error(engine::Log::Format(
            "ObjectRotation on \"{0}\": loopDuration must be positive, got {1}; the object stays still", name(),
            loopDuration));
        return;
    }
    const float delay = engine::Random::Range(0.0f, loopDuration * 0.5f);
    startDelay_ = engine::Tweens::DelayedCall(delay, [this] { StartMotions(); }).SetUpdate(true);
}

void ObjectRotation::OnDestroy() {
    // The delayed call captures `this`, so it must not fire once the object is gone.
    startDelay_.Kill();
    spin_.Kill();
    bob_.Kill();
}

void ObjectRotation::StartMotions() {
    engine::Transform* t = &transform();
    // One turn on top of wherever the object faces, so each restart is seamless.
    const engine::Vector3 facing = t->localEulerAngles();
    // A start at 30 degrees ends at 390, the same facing.
    spin_ = engine::Tweens::LocalRotate(t, {facing.x, facing.y + 360.0f, facing.z}, loopDuration)
                .SetEase(engine::Ease::Linear)
                .SetLoops(-1, engine::LoopType::Restart);
    const engine::Vector3 rest = t->localPosition();
    // The target height is absolute, not added to the resting one: from 0.2 with `moveUpDistance`
    // 0.5 the object moves between 0.2 and 0.5.
    bob_ = engine::Tweens::LocalMove(t, {rest.x, moveUpDistance, rest.z}, loopDuration * 0.5f)
               .SetEase(engine::Ease::InOutSine)
               .SetLoops(-1, engine::LoopType::Yoyo);
}

}  // namespace BriskKit::Helpers

ENGINE_REGISTER_TYPE(BriskKit::Helpers::ObjectRotation) {
    type.Base<engine::Behaviour>();
    type.Field("loopDuration", &BriskKit::Helpers::ObjectRotation::loopDuration);
    type.Field("moveUpDistance", &BriskKit::Helpers::ObjectRotation::moveUpDistance);
}
