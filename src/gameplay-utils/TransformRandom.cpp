/*
 * Applies one random shift and turn when the object is created, after saving the local pose it
 * started from, which the accessors still return later.
 */
#include "gameplay-utils/TransformRandom.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/SceneObject.h"

namespace Utils {

void TransformRandom::Awake() {
    engine::Transform& own = transform();
    defaultLocalPosition = own.localPosition();
    defaultLocalRotation = own.localRotation();
    const float offsetX = randomPosX.Random();
    const float offsetZ = randomPosZ.Random();
    // The offset is rotated by the saved rotation, so it follows the object's own axes as placed,
    // before the random turn.
    own.SetLocalPosition(defaultLocalPosition + defaultLocalRotation * engine::Vector3(offsetX, 0.0f, offsetZ));
    // Multiplying on the left turns about the parent's up axis, so a tilted object keeps its lean.
    own.SetLocalRotation(engine::Quaternion::AngleAxis(randomRotY.Random(), engine::Vector3::up()) *
                         defaultLocalRotation);
}

}  // namespace Utils

ENGINE_REGISTER_TYPE(Utils::TransformRandom) {
    using Utils::TransformRandom;
    type.Base<engine::Component>();
    TransformRandom::AddRange<&TransformRandom::randomPosX>(type, "randomPosX");
    TransformRandom::AddRange<&TransformRandom::randomPosZ>(type, "randomPosZ");
    TransformRandom::AddRange<&TransformRandom::randomRotY>(type, "randomRotY");
}
