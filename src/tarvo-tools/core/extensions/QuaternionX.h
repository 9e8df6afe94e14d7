#pragma once
#include "engine/math/Quaternion.h"

namespace TarvoTools::Core::Extensions {

/// Rotation comparisons and random rotations.
class QuaternionX {
public:
    /// True when the angle between the two rotations (2 × acos(min(|dot|, 1)) in degrees, 0 when the
    /// dot product is within 1e-6 of 1) is at most |tolerance|.
    static bool IsEqualTo(engine::Quaternion q, engine::Quaternion other, float tolerance);
    /// The rotation of three Euler angles, each uniform in [−180, 180] degrees.
    static engine::Quaternion RandomQuaternion();
};

}  // namespace TarvoTools::Core::Extensions
