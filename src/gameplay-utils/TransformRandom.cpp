/*
 * Offsets and turns an object once, in `Awake`, by draws from three ranges. The starting pose is
 * saved before anything moves, and both results are computed from it.
 */
#include "gameplay-utils/TransformRandom.h"

#include "brisk/helpers/RangeField.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/SceneObject.h"

namespace Utils {

void TransformRandom::Awake() {
    engine::Transform& own = transform();
    defaultLocalPosition = own.localPosition();
    defaultLocalRotation = own.localRotation();
    // Separate statements fix the order of the draws; constructor arguments could be evaluated in
    // either order.
    const float offsetX = randomPosX.Random();
    const float offsetZ = randomPosZ.Random();
    own.SetLocalPosition(defaultLocalPosition + defaultLocalRotation * engine::Vector3(offsetX, 0.0f, offsetZ));
    // Multiplying on the left turns the object about its parent's up axis, even when its own pose
    // is tilted.
    own.SetLocalRotation(engine::Quaternion::AngleAxis(randomRotY.Random(), engine::Vector3::up()) *
                         defaultLocalRotation);
}

}  // namespace Utils

ENGINE_REGISTER_TYPE(Utils::TransformRandom) {
    using Utils::TransformRandom;
    type.Base<engine::Component>();
    BriskKit::AddRangeField(type, "randomPosX", &TransformRandom::randomPosX);
    BriskKit::AddRangeField(type, "randomPosZ", &TransformRandom::randomPosZ);
    BriskKit::AddRangeField(type, "randomRotY", &TransformRandom::randomRotY);
}
