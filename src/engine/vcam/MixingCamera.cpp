/*
 * Mixes the states of several children into one by folding them in one after another, weighted by
 * index. ComputeState updates only the children that contribute, and falls back to the first
 * usable child when none does.
 */
#include "engine/vcam/MixingCamera.h"

#include <algorithm>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"

namespace engine::vcam {

void MixingCamera::SetWeight(std::size_t index, float weight) {
    if (index >= kMaxChildren) {
        Log::Error(Log::Format("MixingCamera on \"{0}\": child {1} is past the {2} children it mixes", name(), index,
                               kMaxChildren));
        return;
    }
    // Grows straight to the full size, filling the gap with 0 so children skipped over stay out of
    // the mix.
    if (weights.size() <= index) weights.resize(kMaxChildren, 0.0f);
    weights[index] = weight;
}

void MixingCamera::ComputeState(float deltaTime, bool, CameraState& state) {
    const auto children = ChildCameras();
    const std::size_t count = std::min(children.size(), kMaxChildren);
    float total = 0.0f;
    VirtualCameraBase* fallback = nullptr;
    for (std::size_t i = 0; i < count; ++i) {
        VirtualCameraBase* child = children[i].Get();
        if (!IsUsable(child)) continue;
        const float weight = GetWeight(i);
        // Remembered before the weight test, so a child of weight 0 can still be the fallback.
        if (!fallback) fallback = child;
        if (!(weight > 0.0f)) continue;
        child->UpdateCameraState(deltaTime);
        const CameraState& mixedIn = child->State();
        const bool first = total == 0.0f;
        // Weights 1, 1 and 2 fold in with shares 1, 1/2 and 2/4, which leaves 0.25, 0.25 and 0.5
        // of each child.
        total += weight;
        // Folding each child in by its share of the weight so far gives the weighted average.
        state = first ? mixedIn : CameraState::Lerp(state, mixedIn, weight / total);
    }
    // With no usable child at all, the state stays as it was passed in.
    if (total > 0.0f || !fallback) return;
    fallback->UpdateCameraState(deltaTime);
    state = fallback->State();
}

}  // namespace engine::vcam

ENGINE_REGISTER_TYPE(engine::vcam::MixingCamera) {
    type.Base<engine::vcam::RigCamera>();
    type.Field("weights", &engine::vcam::MixingCamera::weights);
}
