/*
 * Runs one switch between two managed cameras, from the brain's settings to the final callback.
 * Play writes the blend definition, swaps the priorities (−1 out, 1 in) and starts the EndOfBlend
 * routine, which counts progression up and ends in Complete. Kill is the other way out; both empty
 * the stored callback before calling it, so it runs at most once per Play. UpdateDuration stands
 * apart: it edits the brain's live blend and leaves the routine alone.
 */
#include "tarvo-tools/camera/Transition.h"

#include <utility>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Time.h"
#include "engine/routines/Routines.h"
#include "engine/vcam/BlendStyleField.h"
#include "engine/vcam/Brain.h"
#include "engine/vcam/VirtualCameraBase.h"
#include "tarvo-tools/camera/CameraManager.h"
#include "tarvo-tools/camera/ManagedCamera.h"

namespace TarvoTools::CameraManager {
namespace {

void SetPriority(ManagedCamera& camera, int priority) {
    if (engine::vcam::VirtualCameraBase* virtualCamera = camera.VirtualCameraBase()) virtualCamera->priority = priority;
}

engine::vcam::Brain* ManagerBrain() {
    CameraManager* manager = CameraManager::LiveInstance();
    return manager ? manager->Brain() : nullptr;
}

}  // namespace

std::unique_ptr<Transition> Transition::Create(float duration, engine::vcam::BlendStyle style) {
    auto transition = std::make_unique<Transition>();
    transition->duration = duration;
    transition->style = style;
    return transition;
}

std::unique_ptr<Transition> Transition::Create(float duration, const engine::AnimationCurve& curve) {
    auto transition = Create(duration, engine::vcam::BlendStyle::Custom);
    transition->curve = curve;
    return transition;
}

void Transition::Play(ManagedCamera* out, ManagedCamera* in, Callback onBlendEnd) {
    managedCameraOut = out;
    managedCameraIn = in;
    callback = std::move(onBlendEnd);
    progression = 0.0f;
    // Written ahead of the priority changes, so the definition is in place when the brain reacts
    // to them.
    if (engine::vcam::Brain* brain = ManagerBrain()) {
        brain->defaultBlend.time = duration;
        brain->defaultBlend.style = style;
        brain->defaultBlend.customCurve = curve;
    }
    if (out) {
        out->Deactivate();
        SetPriority(*out, -1);
    }
    if (in) {
        in->Activate(false);
        SetPriority(*in, 1);
    }
    if (out && in) {
        endOfBlend_ = engine::Routines::Start(EndOfBlend(duration), this);
        return;
    }
    Complete();
}

// Works on its own copy of the duration and measures from start instead of summing frames: 0.2 s
// into a 0.5 s blend gives progression 0.4. A duration of 0 skips the loop, and with it the
// division.
engine::Routine Transition::EndOfBlend(float blendDuration) {
    const float start = engine::Time::unscaledTime();
    for (float elapsed = 0.0f; elapsed < blendDuration; elapsed = engine::Time::unscaledTime() - start) {
        progression = elapsed / blendDuration;
        co_await engine::NextFrame{};
    }
    Complete();
}

void Transition::Complete() {
    progression = 1.0f;
    endOfBlend_ = {};
    Callback done = std::move(callback);
    // A moved-from std::function has unspecified content, so it is emptied explicitly.
    callback = nullptr;
    if (done) done();
}

void Transition::Kill(bool invokeCallback) {
    // At progression 1 Complete has run and nothing is left to stop. A kill leaves progression as
    // it was, so a second one gets past this line but finds no callback.
    if (!(progression < 1.0f)) return;
    engine::Routines::Kill(endOfBlend_);
    endOfBlend_ = {};
    Callback stored = std::move(callback);
    callback = nullptr;
    if (invokeCallback && stored) stored();
}

void Transition::UpdateDuration(float newDuration, UpdateDurationTypes type) {
    engine::vcam::Brain* brain = ManagerBrain();
    engine::vcam::Blend* blend = brain ? brain->ActiveBlend() : nullptr;
    if (!blend || blend->IsComplete()) return;
    const float remaining = blend->duration() - blend->timeInBlend();
    if (type == UpdateDurationTypes::Longer && remaining > newDuration) return;
    if (type == UpdateDurationTypes::Shorter && remaining < newDuration) return;
    // Must come before SetDuration, since it divides by the old length: 0.5 s into a 2 s blend, a
    // new length of 1 s gives 0.25 s, still a quarter of the way.
    blend->SetTimeInBlend(blend->timeInBlend() / blend->duration() * newDuration);
    blend->SetDuration(newDuration);
}

}  // namespace TarvoTools::CameraManager

ENGINE_REGISTER_TYPE(TarvoTools::CameraManager::Transition) {
    using TarvoTools::CameraManager::Transition;
    type.Base<engine::Asset>();
    type.Field("duration", &Transition::duration);
    engine::vcam::BlendStyleField(type, "style", &Transition::style);
    type.Field("curve", &Transition::curve);
}
