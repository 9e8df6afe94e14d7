#pragma once
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/vcam/SwitchingRig.h"

namespace engine::vcam {

/// One row of a `StateDrivenCamera`'s table: the child camera shown while the animator is in `state`.
struct StateDrivenInstruction {
    std::string state;
    Ref<VirtualCameraBase> camera;
};

/// A rig that shows the child camera its table gives for the current state of `animatedTarget`
/// (the first matching row whose camera is usable), else `defaultCamera`, else its first usable
/// child, blending by `defaultBlend` when that changes.
class StateDrivenCamera : public SwitchingRig {
public:
    Ref<Animator> animatedTarget;
    std::vector<StateDrivenInstruction> instructions;
    Ref<VirtualCameraBase> defaultCamera;

protected:
    VirtualCameraBase* ChooseChild(float deltaTime) override;
};

}  // namespace engine::vcam
