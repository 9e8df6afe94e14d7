/*
 * Interpolates two camera states part by part without clamping, so a weight outside 0..1
 * extrapolates pose and lens alike.
 */
#include "engine/vcam/CameraState.h"

namespace engine::vcam {

CameraState CameraState::Lerp(const CameraState& a, const CameraState& b, float t) {
    return {Vector3::LerpUnclamped(a.position, b.position, t), Quaternion::SlerpUnclamped(a.rotation, b.rotation, t),
            LensSettings::Lerp(a.lens, b.lens, t)};
}

}  // namespace engine::vcam
