#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/vcam/SwitchingRig.h"

namespace engine::vcam {

/// One step of a `BlendListCamera`: the camera shown, how long it stays, and the blend into it.
struct BlendListInstruction {
    /// One of the rig's child cameras.
    Ref<VirtualCameraBase> camera;
    /// Seconds from the start of this step to the start of the next one (the blend into it included).
    float hold = 0.0f;
    BlendDefinition blend;
};

/// A rig that plays through its instructions once each time it is enabled: the first camera at
/// once, then each next one when the previous step's hold is over, blending by the next step's blend.
/// The last camera stays, unless `loop` starts over from the first (blending by the first step's
/// blend). Its clock runs on the delta it is updated with.
class BlendListCamera : public SwitchingRig {
public:
    std::vector<BlendListInstruction> instructions;
    bool loop = false;

    /// Index of the step playing now (0 before the first update).
    std::size_t CurrentInstruction() const { return current_; }
    /// Seconds played since the rig was enabled.
    float elapsed() const { return elapsed_; }

    void OnEnable() override;

protected:
    VirtualCameraBase* ChooseChild(float deltaTime) override;
    const BlendDefinition& BlendInto(const VirtualCameraBase& child) const override;

private:
    /// The step at `time` seconds of play.
    std::size_t InstructionAt(float time) const;

    float elapsed_ = 0.0f;
    bool started_ = false;
    std::size_t current_ = 0;
};

}  // namespace engine::vcam
