#include "engine/vcam/SwitchingRig.h"

#include "engine/content/TypeRegistry.h"

namespace engine::vcam {

const BlendDefinition& SwitchingRig::BlendInto(const VirtualCameraBase&) const { return defaultBlend; }

void SwitchingRig::ComputeState(float deltaTime, bool previousValid, CameraState& state) {
    // After a frame unseen the rig starts over from its choice, without blending from a stale view.
    if (!previousValid) switcher_ = CameraSwitcher();
    if (VirtualCameraBase* child = ChooseChild(deltaTime)) switcher_.SwitchTo(child, BlendInto(*child));
    state = switcher_.Update(deltaTime);
}

}  // namespace engine::vcam

ENGINE_REGISTER_TYPE(engine::vcam::SwitchingRig) {
    type.Base<engine::vcam::RigCamera>();
    type.Field("defaultBlend", &engine::vcam::SwitchingRig::defaultBlend);
}
