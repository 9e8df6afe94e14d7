/*
 * Records the placed pose once in Awake, then shifts and turns the object by random draws. Both
 * return tweens aim at that record, so they need Awake to have run first.
 */
#include "brisk/helpers/ObjectRandom.h"

#include "brisk/helpers/RangeField.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/tween/Tweens.h"

namespace BriskKit::Helpers {

void ObjectRandom::Awake() {
    engine::Transform& t = transform();
    // Saved before any scatter, since the offset below and both return tweens build on the
    // unscattered pose.
    defaultPosition = t.position();
    defaultRotation = t.rotation();
    // A range left at its default 0 to 0 draws 0, leaving that axis unscattered.
    const engine::Vector3 offset{randomPosX.Random(), 0.0f, randomPosZ.Random()};
    t.SetPosition(defaultPosition + defaultRotation * offset);
    t.Rotate({0.0f, randomRotY.Random(), 0.0f});
}

engine::Tween ObjectRandom::GoToDefaultPosition(float duration) {
    return engine::Tweens::Move(&transform(), defaultPosition, duration).SetEase(engine::Ease::InOutSine);
}

engine::Tween ObjectRandom::GoToDefaultRotation(float duration) {
    // Rotation tweens interpolate each Euler angle on its own: aim at the nearest equivalent angle.
    const engine::Vector3 from = transform().eulerAngles();
    const engine::Vector3 to = defaultRotation.eulerAngles();
    // From 350 to 10 degrees the difference is +20, so the tween ends at 370 rather than turning
    // back through 340.
    const engine::Vector3 end{from.x + engine::Mathf::DeltaAngle(from.x, to.x),
                              from.y + engine::Mathf::DeltaAngle(from.y, to.y),
                              from.z + engine::Mathf::DeltaAngle(from.z, to.z)};
    return engine::Tweens::Rotate(&transform(), end, duration).SetEase(engine::Ease::InOutSine);
}

}  // namespace BriskKit::Helpers

ENGINE_REGISTER_TYPE(BriskKit::Helpers::ObjectRandom) {
    using BriskKit::Helpers::ObjectRandom;
    type.Base<engine::Behaviour>();
    // The quoted names are the keys content uses, so renaming one detaches existing data.
    BriskKit::AddRangeField(type, "randomPosX", &ObjectRandom::randomPosX);
    BriskKit::AddRangeField(type, "randomPosZ", &ObjectRandom::randomPosZ);
    BriskKit::AddRangeField(type, "randomRotY", &ObjectRandom::randomRotY);
}
