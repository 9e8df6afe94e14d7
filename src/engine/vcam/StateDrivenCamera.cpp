/*
 * Chooses the child that SwitchingRig then blends to, and lists the designer fields for the type
 * registry. The choice keeps no memory: animator state, table and usability are read afresh on
 * each call, so a camera that is switched off drops out at the next one.
 */
#include "engine/vcam/StateDrivenCamera.h"

#include "engine/content/TypeRegistry.h"

namespace engine::vcam {

VirtualCameraBase* StateDrivenCamera::ChooseChild(float) {
    if (Animator* animator = animatedTarget.Get()) {
        const std::string_view current = animator->currentStateName();
        for (const StateDrivenInstruction& row : instructions) {
            VirtualCameraBase* camera = row.camera.Get();
            // A matching row whose camera is not usable does not end the search, so a later row
            // for the same state can stand in.
            if (row.state == current && IsUsable(camera)) return camera;
        }
    }
    if (VirtualCameraBase* fallback = defaultCamera.Get(); IsUsable(fallback)) return fallback;
    for (const Ref<VirtualCameraBase>& child : ChildCameras())
        if (IsUsable(child.Get())) return child.Get();
    // Null makes ComputeState skip SwitchTo, so the switcher keeps what it had.
    return nullptr;
}

}  // namespace engine::vcam

ENGINE_REGISTER_TYPE(engine::vcam::StateDrivenInstruction) {
    type.Field("state", &engine::vcam::StateDrivenInstruction::state);
    type.Field("camera", &engine::vcam::StateDrivenInstruction::camera);
}

ENGINE_REGISTER_TYPE(engine::vcam::StateDrivenCamera) {
    using engine::vcam::StateDrivenCamera;
    type.Base<engine::vcam::SwitchingRig>();
    type.Field("animatedTarget", &StateDrivenCamera::animatedTarget);
    type.Field("instructions", &StateDrivenCamera::instructions);
    type.Field("defaultCamera", &StateDrivenCamera::defaultCamera);
}
