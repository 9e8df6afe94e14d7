#pragma once
#include <cstdint>
#include <span>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/vcam/CameraState.h"

namespace engine::vcam {

class RigCamera;

/// A camera the brain can show: it computes a `CameraState` (pose and lens) each frame it is used.
/// Among the enabled top-level virtual cameras (those not under a rig), the one with the highest
/// `priority` drives the real camera; between equal priorities the one enabled (or moved to the top)
/// last wins. Cameras under a rig are the rig's to pick and are never chosen by the brain directly.
///
/// Virtual cameras have no per-frame hooks of their own: whoever shows them (the brain or a parent
/// rig) calls `UpdateCameraState` once per frame with the delta it runs on.
class VirtualCameraBase : public Behaviour {
public:
    int priority = 10;
    /// The object the camera moves with (the parent rig's when empty).
    Ref<Transform> Follow;
    /// The object the camera aims at (the parent rig's when empty).
    Ref<Transform> LookAt;

    /// Own follow target, else the parent rig's.
    Transform* FollowTarget() const;
    /// Own look-at target, else the parent rig's.
    Transform* LookAtTarget() const;
    /// The rig this camera belongs to, or nullptr for a top-level camera.
    RigCamera* ParentCamera() const;

    /// The state computed by the last `UpdateCameraState`.
    const CameraState& State() const { return state_; }
    /// Computes this frame's state. Only the first call in a frame does work, so a camera shown by
    /// two blends at once moves once. Damping restarts (the camera snaps to its target) on the first
    /// update after a frame without one.
    void UpdateCameraState(float deltaTime);

    /// Makes this camera the most recently activated one among its priority.
    void MoveToTopOfPrioritySubqueue();
    /// Order of activation: larger is more recent.
    std::uint64_t activationSerial() const { return activationSerial_; }

    /// The enabled top-level camera with the highest priority (the most recently activated among
    /// equals), or nullptr.
    static VirtualCameraBase* HighestPriority();
    /// Every enabled virtual camera, top-level or not, in the order they were enabled.
    static std::span<VirtualCameraBase* const> enabledCameras();

    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;

protected:
    /// Fills `state` for this frame. `previous` is last frame's state when `previousValid`.
    virtual void ComputeState(float deltaTime, bool previousValid, CameraState& state) = 0;

private:
    void FindParentRig();

    CameraState state_;
    Ref<RigCamera> parent_;
    std::uint64_t activationSerial_ = 0;
    int lastUpdateFrame_ = -2;
};

}  // namespace engine::vcam
