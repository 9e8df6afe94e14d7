/*
 * Compares rotations by the angle between them and forwards random rotations to RandomX.
 */
#include "tarvo-tools/core/extensions/QuaternionX.h"

#include "engine/math/Mathf.h"
#include "tarvo-tools/core/extensions/RandomX.h"

namespace TarvoTools::Core::Extensions {

bool QuaternionX::IsEqualTo(engine::Quaternion q, engine::Quaternion other, float tolerance) {
    const float dot = engine::Quaternion::Dot(q, other);
    // q and -q are the same rotation, so Abs turns a dot of -1 into angle 0; Min keeps rounding
    // error from passing Acos a value above 1.
    const float angle = dot > 1.0f - 1e-6f
                            ? 0.0f
                            : 2.0f * engine::Mathf::Acos(engine::Mathf::Min(engine::Mathf::Abs(dot), 1.0f)) * engine::Mathf::Rad2Deg;
    return angle <= engine::Mathf::Abs(tolerance);
}

engine::Quaternion QuaternionX::RandomQuaternion() { return RandomX::RandomQuaternion(); }

}  // namespace TarvoTools::Core::Extensions
