/*
 * Supplies FramedCamera with an orbit position: CurrentOrbit blends the rings into a height and
 * radius, and DesiredPosition turns that offset by the heading. The same heading frame serves for
 * damping, so swing, height and distance are damped separately.
 */
#include "engine/vcam/FreeLook.h"

#include "engine/content/TypeRegistry.h"
#include "engine/math/Mathf.h"

namespace engine::vcam {

Orbit FreeLook::CurrentOrbit() const {
    const float y = Mathf::Clamp01(yAxisValue);
    const Orbit& low = y < 0.5f ? bottomRig : middleRig;
    const Orbit& high = y < 0.5f ? middleRig : topRig;
    // Each half of the axis is stretched to 0..1. With the default rings, y = 0.25 gives t = 0.5
    // between bottom and middle: height 1.45 and radius 2.15.
    const float t = y < 0.5f ? y * 2.0f : (y - 0.5f) * 2.0f;
    return {Mathf::LerpUnclamped(low.height, high.height, t), Mathf::LerpUnclamped(low.radius, high.radius, t)};
}

Vector3 FreeLook::DesiredPosition(const Transform& follow) const {
    const Orbit orbit = CurrentOrbit();
    return follow.position() + DampingFrame(follow) * Vector3(0.0f, orbit.height, -orbit.radius);
}

// Ignores the target's own rotation, so a turning target does not swing the camera around.
Quaternion FreeLook::DampingFrame(const Transform&) const { return Quaternion::Euler(0.0f, xAxisValue, 0.0f); }

Transform* FreeLook::AimTarget() const {
    if (Transform* lookAt = LookAtTarget()) return lookAt;
    return FollowTarget();
}

}  // namespace engine::vcam

ENGINE_REGISTER_TYPE(engine::vcam::Orbit) {
    type.Field("height", &engine::vcam::Orbit::height);
    type.Field("radius", &engine::vcam::Orbit::radius);
}

ENGINE_REGISTER_TYPE(engine::vcam::FreeLook) {
    using engine::vcam::FreeLook;
    type.Base<engine::vcam::FramedCamera>();
    type.Field("topRig", &FreeLook::topRig);
    type.Field("middleRig", &FreeLook::middleRig);
    type.Field("bottomRig", &FreeLook::bottomRig);
    type.Field("xAxisValue", &FreeLook::xAxisValue);
    type.Field("yAxisValue", &FreeLook::yAxisValue);
}
