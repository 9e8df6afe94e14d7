#pragma once
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/vcam/LensSettings.h"

namespace engine::vcam {

/// What a virtual camera asks of the real camera in one frame: a world pose and a lens. Blends and
/// mixes combine states; the brain applies the result.
struct CameraState {
    Vector3 position;
    Quaternion rotation = Quaternion::identity();
    LensSettings lens;

    /// From `a` at t = 0 to `b` at t = 1: positions and lens values linearly, rotations spherically.
    static CameraState Lerp(const CameraState& a, const CameraState& b, float t);
};

}  // namespace engine::vcam
