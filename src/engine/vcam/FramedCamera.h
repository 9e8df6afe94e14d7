#pragma once
#include "engine/vcam/LensSettings.h"
#include "engine/vcam/VirtualCameraBase.h"

namespace engine::vcam {

/// A virtual camera with its own lens that places itself relative to its follow target (the body)
/// and turns towards its aim target (the aim), both with damping. Kinds differ in where the body
/// wants to be. The camera's own transform is moved to its state, so its position can be read from
/// it; without a follow target the camera stays where its transform is.
///
/// Damping is in seconds per axis of the follow frame: in that time a step of the target is 99%
/// caught up (0 follows rigidly). The aim damps the same way on the rotation.
class FramedCamera : public VirtualCameraBase {
public:
    LensSettings lens;
    /// Position damping along the follow frame's x, y and z axes, in seconds.
    Vector3 damping{1.0f, 1.0f, 1.0f};
    /// Rotation damping towards the aim target, in seconds.
    float aimDamping = 0.5f;

protected:
    /// Where the body wants the camera this frame, following `follow`.
    virtual Vector3 DesiredPosition(const Transform& follow) const = 0;
    /// The frame whose axes position damping runs along.
    virtual Quaternion DampingFrame(const Transform& follow) const { return follow.rotation(); }
    /// What the aim turns towards; nullptr keeps the transform's rotation.
    virtual Transform* AimTarget() const { return LookAtTarget(); }

    void ComputeState(float deltaTime, bool previousValid, CameraState& state) override;
};

/// Fraction of the remaining distance a damped value covers in `deltaTime` with damping `seconds`
/// (99% in `seconds`; 1 without damping).
float DampingFraction(float seconds, float deltaTime);

}  // namespace engine::vcam
