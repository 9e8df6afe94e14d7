/*
 * Moves a camera towards the place its kind asks for and then turns it towards its aim target.
 * ComputeState reads the last frame's pose from the state passed in, damps position and rotation
 * from there, and writes the result to both the state and the transform. Subclasses supply the
 * desired position, the damping axes and the aim target.
 */
#include "engine/vcam/FramedCamera.h"

#include <cmath>

#include "engine/content/TypeRegistry.h"
#include "engine/core/SceneObject.h"

namespace engine::vcam {
namespace {

/// −ln(1 − 0.99): the decay rate that covers 99% of a step in one damping time.
constexpr float kDecayPerDampingTime = 4.60517f;

}  // namespace

// The exponential form makes the result independent of frame rate: two steps of 0.05 s leave the
// same remainder as one of 0.1 s. With seconds = 1 and deltaTime = 0.1 it returns about 0.369.
float DampingFraction(float seconds, float deltaTime) {
    if (!(seconds > 0.0f)) return 1.0f;
    if (!(deltaTime > 0.0f)) return 0.0f;
    return 1.0f - std::exp(-kDecayPerDampingTime * deltaTime / seconds);
}

void FramedCamera::ComputeState(float deltaTime, bool previousValid, CameraState& state) {
    const Transform& own = transform();
    Vector3 position = own.position();
    if (const Transform* follow = FollowTarget()) {
        const Vector3 desired = DesiredPosition(*follow);
        if (previousValid) {
            const Quaternion frame = DampingFrame(*follow);
            // The step is turned into the damping frame so each axis can use its own time, then
            // turned back into world space below.
            const Vector3 step = Quaternion::Inverse(frame) * (desired - state.position);
            const Vector3 taken(step.x * DampingFraction(damping.x, deltaTime),
                                step.y * DampingFraction(damping.y, deltaTime),
                                step.z * DampingFraction(damping.z, deltaTime));
            position = state.position + frame * taken;
        } else {
            // Without a valid previous pose there is nothing to damp from, so the camera starts in
            // place.
            position = desired;
        }
    }

    Quaternion rotation = own.rotation();
    if (const Transform* aim = AimTarget()) {
        // Aims from the new position, so the body has to be solved before the rotation.
        const Vector3 toTarget = aim->position() - position;
        if (toTarget.sqrMagnitude() > 1e-10f) {
            const Quaternion desired = Quaternion::LookRotation(toTarget, Vector3::up());
            rotation = previousValid ? Quaternion::Slerp(state.rotation, desired, DampingFraction(aimDamping, deltaTime))
                                     : desired;
        } else if (previousValid) {
            // Too close to the target for a direction, so the last rotation is held.
            rotation = state.rotation;
        }
    }

    state.position = position;
    state.rotation = rotation;
    state.lens = lens;
    transform().SetPositionAndRotation(position, rotation);
}

}  // namespace engine::vcam

ENGINE_REGISTER_TYPE(engine::vcam::FramedCamera) {
    using engine::vcam::FramedCamera;
    type.Base<engine::vcam::VirtualCameraBase>();
    type.Field("lens", &FramedCamera::lens);
    type.Field("damping", &FramedCamera::damping);
    type.Field("aimDamping", &FramedCamera::aimDamping);
}
