/*
 * Keeps one list of enabled cameras and one rising counter, from which the top-level winner is
 * picked, and limits each camera to one state computation per frame. Enabling finds the parent
 * rig, draws a serial and joins the list; disabling leaves it. Empty targets are looked up through
 * the chain of parent rigs.
 */
#include "engine/vcam/VirtualCameraBase.h"

#include <vector>

#include "engine/content/TypeRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/vcam/RigCamera.h"

namespace engine::vcam {
namespace {

std::vector<VirtualCameraBase*>& EnabledCameras() {
    static std::vector<VirtualCameraBase*> cameras;
    return cameras;
}

std::uint64_t NextActivationSerial() {
    static std::uint64_t serial = 0;
    return ++serial;
}

}  // namespace

RigCamera* VirtualCameraBase::ParentCamera() const { return parent_.Get(); }

Transform* VirtualCameraBase::FollowTarget() const {
    if (Transform* own = Follow.Get()) return own;
    const RigCamera* parent = ParentCamera();
    return parent ? parent->FollowTarget() : nullptr;
}

Transform* VirtualCameraBase::LookAtTarget() const {
    if (Transform* own = LookAt.Get()) return own;
    const RigCamera* parent = ParentCamera();
    return parent ? parent->LookAtTarget() : nullptr;
}

void VirtualCameraBase::UpdateCameraState(float deltaTime) {
    const int frame = Time::frameCount();
    if (frame == lastUpdateFrame_) return;
    // Updates in frames 7 and 8 make this true in 8; the next one in frame 10 makes it false. The
    // initial -2 keeps frame 0 from passing as a continuation, since 0 - 1 is -1.
    const bool previousValid = lastUpdateFrame_ == frame - 1;
    lastUpdateFrame_ = frame;
    ComputeState(deltaTime, previousValid, state_);
}

void VirtualCameraBase::MoveToTopOfPrioritySubqueue() { activationSerial_ = NextActivationSerial(); }

VirtualCameraBase* VirtualCameraBase::HighestPriority() {
    VirtualCameraBase* best = nullptr;
    for (VirtualCameraBase* camera : EnabledCameras()) {
        if (camera->ParentCamera()) continue;
        // Enabling draws a fresh serial, so two listed cameras cannot tie here and list order does
        // not matter.
        if (!best || camera->priority > best->priority ||
            (camera->priority == best->priority && camera->activationSerial_ > best->activationSerial_))
            best = camera;
    }
    return best;
}

std::span<VirtualCameraBase* const> VirtualCameraBase::enabledCameras() { return EnabledCameras(); }

void VirtualCameraBase::OnEnable() {
    FindParentRig();
    MoveToTopOfPrioritySubqueue();
    EnabledCameras().push_back(this);
}

void VirtualCameraBase::OnDisable() { std::erase(EnabledCameras(), this); }

void VirtualCameraBase::OnTransformParentChanged() { FindParentRig(); }

void VirtualCameraBase::FindParentRig() {
    // Cleared first, so a camera moved out from under its rig becomes top-level. The walk starts
    // at the parent, so a rig does not find itself, and it ends at the nearest rig.
    parent_ = nullptr;
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (RigCamera* rig = t->sceneObject().GetComponent<RigCamera>()) {
            parent_ = rig;
            return;
        }
}

}  // namespace engine::vcam

ENGINE_REGISTER_TYPE(engine::vcam::VirtualCameraBase) {
    using engine::vcam::VirtualCameraBase;
    type.Base<engine::Behaviour>();
    type.Field("priority", &VirtualCameraBase::priority);
    type.Field("Follow", &VirtualCameraBase::Follow);
    type.Field("LookAt", &VirtualCameraBase::LookAt);
}
