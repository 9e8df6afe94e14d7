/*
 * Plays a timed list of cameras by mapping one running clock to a step on each update. ChooseChild
 * advances the clock and stores the step in current_, which BlendInto then reads to find the
 * blend, so the choice has to be made first. OnEnable rewinds all three playback fields together.
 */
#include "engine/vcam/BlendListCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/content/TypeRegistry.h"

namespace engine::vcam {

void BlendListCamera::OnEnable() {
    SwitchingRig::OnEnable();
    elapsed_ = 0.0f;
    // Without this reset the first delta after re-enabling would already count towards the first
    // step.
    started_ = false;
    current_ = 0;
}

// Needs a non-empty list, which ChooseChild checks first. With holds of 2 and 3 seconds, time 2
// gives step 1; when looping, time 6 wraps to 1 and gives step 0.
std::size_t BlendListCamera::InstructionAt(float time) const {
    const std::size_t count = instructions.size();
    if (loop) {
        float cycle = 0.0f;
        for (const BlendListInstruction& step : instructions) cycle += std::max(step.hold, 0.0f);
        // A cycle of 0 has no remainder to take, so such a list is walked as if it did not loop.
        if (cycle > 0.0f) time = std::fmod(time, cycle);
    }
    std::size_t index = 0;
    float stepEnd = std::max(instructions[0].hold, 0.0f);
    // The end of a step belongs to the next one, so a step with a hold of 0 or less is passed over
    // unless it is the last.
    while (index + 1 < count && time >= stepEnd) {
        ++index;
        stepEnd += std::max(instructions[index].hold, 0.0f);
    }
    return index;
}

VirtualCameraBase* BlendListCamera::ChooseChild(float deltaTime) {
    if (instructions.empty()) return nullptr;
    // The first update shows the first step; the clock runs from the next one.
    if (started_) elapsed_ += deltaTime;
    started_ = true;
    current_ = InstructionAt(elapsed_);
    VirtualCameraBase* camera = instructions[current_].camera.Get();
    return IsUsable(camera) ? camera : nullptr;
}

const BlendDefinition& BlendListCamera::BlendInto(const VirtualCameraBase& child) const {
    // The index is checked again because the public list may have shrunk since the step was
    // chosen.
    if (current_ < instructions.size() && instructions[current_].camera.Get() == &child)
        return instructions[current_].blend;
    return defaultBlend;
}

}  // namespace engine::vcam

ENGINE_REGISTER_TYPE(engine::vcam::BlendListInstruction) {
    using engine::vcam::BlendListInstruction;
    type.Field("camera", &BlendListInstruction::camera);
    type.Field("hold", &BlendListInstruction::hold);
    type.Field("blend", &BlendListInstruction::blend);
}

ENGINE_REGISTER_TYPE(engine::vcam::BlendListCamera) {
    using engine::vcam::BlendListCamera;
    type.Base<engine::vcam::SwitchingRig>();
    type.Field("instructions", &BlendListCamera::instructions);
    type.Field("loop", &BlendListCamera::loop);
}
