#pragma once
#include "engine/core/Ref.h"
#include "engine/vcam/Blend.h"
#include "engine/vcam/CameraState.h"

namespace engine::vcam {

class VirtualCameraBase;

/// Follows one live camera among several and blends into the next one when it changes: the brain
/// uses one for the top-level cameras, and the rigs that pick a child use one for their children.
///
/// A blend starts from the outgoing camera, which keeps being updated while the blend runs; a switch
/// that interrupts a blend starts from the pose shown at that moment instead.
class CameraSwitcher {
public:
    /// The camera shown (or blended into).
    VirtualCameraBase* live() const { return live_.Get(); }
    /// Makes `next` the live camera, blending into it by `blend`. The very first camera, a cut and a
    /// zero duration switch at once. Does nothing for null or the camera already live.
    void SwitchTo(VirtualCameraBase* next, const BlendDefinition& blend);
    /// Updates the cameras involved, advances the running blend by `deltaTime` (not in the frame the
    /// blend started) and answers the state to show. Without a live camera the last state stays.
    const CameraState& Update(float deltaTime);

    /// The blend running now, or nullptr.
    Blend* activeBlend() { return blending_ ? &blend_ : nullptr; }
    const Blend* activeBlend() const { return blending_ ? &blend_ : nullptr; }
    const CameraState& output() const { return output_; }
    /// False until a first state was computed.
    bool hasOutput() const { return hasOutput_; }

private:
    Ref<VirtualCameraBase> live_;
    /// The outgoing camera of a blend, empty when the blend starts from `fromState_` alone.
    Ref<VirtualCameraBase> from_;
    CameraState fromState_;
    CameraState output_;
    Blend blend_;
    bool blending_ = false;
    bool blendStartedThisFrame_ = false;
    bool hasOutput_ = false;
};

}  // namespace engine::vcam
