/*
 * Keeps one live camera and turns changes of it into cuts or blends. SwitchTo only records the
 * change, and the next Update computes the cameras' states and mixes them into output_, which also
 * serves as the starting pose of the next blend.
 */
#include "engine/vcam/CameraSwitcher.h"

#include "engine/vcam/VirtualCameraBase.h"

namespace engine::vcam {

void CameraSwitcher::SwitchTo(VirtualCameraBase* next, const BlendDefinition& blend) {
    if (!next || next == live_.Get()) return;
    VirtualCameraBase* outgoing = live_.Get();
    live_ = next;
    if (!hasOutput_ || blend.duration() <= 0.0f) {
        // A cut also ends a blend that is still running.
        blending_ = false;
        return;
    }
    // An interrupted blend carries on from what is on screen; a settled camera keeps moving.
    from_ = blending_ ? nullptr : outgoing;
    // Used as it stands when from_ is empty; otherwise Update replaces it with the outgoing
    // camera's fresh state.
    fromState_ = output_;
    blend_ = Blend(blend);
    blending_ = true;
    blendStartedThisFrame_ = true;
}

const CameraState& CameraSwitcher::Update(float deltaTime) {
    VirtualCameraBase* live = live_.Get();
    if (!live) return output_;
    // Skipping the first delta lets the blend start at progress 0 rather than one frame in.
    if (blending_ && !blendStartedThisFrame_) blend_.Advance(deltaTime);
    blendStartedThisFrame_ = false;

    live->UpdateCameraState(deltaTime);
    if (!blending_) {
        output_ = live->State();
    } else {
        if (VirtualCameraBase* from = from_.Get()) {
            from->UpdateCameraState(deltaTime);
            fromState_ = from->State();
        }
        output_ = CameraState::Lerp(fromState_, live->State(), blend_.BlendWeight());
        // Tested after mixing, so the final weight is still shown before the blend is dropped.
        if (blend_.IsComplete()) blending_ = false;
    }
    hasOutput_ = true;
    return output_;
}

}  // namespace engine::vcam
