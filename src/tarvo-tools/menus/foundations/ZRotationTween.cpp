/*
 * Builds a tween from a constant start value and a setter that holds only a reference to the
 * target, checked at each step.
 */
#include "tarvo-tools/menus/foundations/ZRotationTween.h"

#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/tween/Tweens.h"

namespace TarvoTools::Menus {

engine::Tween ZRotationTween(engine::Transform& target, float fromDegrees, float toDegrees, float duration) {
    const engine::Ref<engine::Transform> rocked(&target);
    return engine::Tweens::To([fromDegrees] { return fromDegrees; },
                              [rocked](float degrees) {
                                  if (engine::Transform* transform = rocked.Get())
                                      transform->SetLocalEulerAngles({0.0f, 0.0f, degrees});
                              },
                              toDegrees, duration, rocked)
        .SetEase(engine::Ease::InOutQuad);
}

}  // namespace TarvoTools::Menus
