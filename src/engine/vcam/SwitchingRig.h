#pragma once
#include "engine/vcam/BlendDefinition.h"
#include "engine/vcam/CameraSwitcher.h"
#include "engine/vcam/RigCamera.h"

namespace engine::vcam {

/// A rig that shows one of its children at a time, chosen anew each frame, and blends by
/// `defaultBlend` when the choice changes. Kinds differ in how they choose.
class SwitchingRig : public RigCamera {
public:
    /// Blend between children.
    BlendDefinition defaultBlend;

    /// The child shown (or blended into) now.
    VirtualCameraBase* LiveChild() const { return switcher_.live(); }
    /// The blend between children running now, or nullptr.
    const Blend* ActiveBlend() const { return switcher_.activeBlend(); }

protected:
    /// The child to show this frame, or nullptr to keep the current one.
    virtual VirtualCameraBase* ChooseChild(float deltaTime) = 0;
    /// The blend into `child` when the choice changes to it.
    virtual const BlendDefinition& BlendInto(const VirtualCameraBase& child) const;

    void ComputeState(float deltaTime, bool previousValid, CameraState& state) override;

private:
    CameraSwitcher switcher_;
};

}  // namespace engine::vcam
