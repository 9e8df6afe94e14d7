/*
 * Runs the top-level switcher once a frame and copies its result to the real camera. LateUpdate
 * picks the camera, updates the blend, writes pose and lens, and only then calls the listeners, so
 * they read the finished pose.
 */
#include "engine/vcam/Brain.h"

#include <algorithm>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Time.h"
#include "engine/vcam/VirtualCameraBase.h"

namespace engine::vcam {

// The lookup is repeated while the cached reference is empty, so a Camera added after Awake is
// still found.
Camera* Brain::OutputCamera() const {
    if (!camera_) camera_ = GetComponent<Camera>();
    return camera_.Get();
}

int Brain::AddCameraUpdatedListener(std::function<void()> listener) {
    listeners_.emplace_back(nextListenerId_, std::move(listener));
    // Ids count up and are not reused after a removal, so an old id cannot remove a newer
    // listener.
    return nextListenerId_++;
}

void Brain::RemoveCameraUpdatedListener(int id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void Brain::Awake() { OutputCamera(); }

void Brain::LateUpdate() {
    const float deltaTime = ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
    // Called every frame; SwitchTo ignores null and the camera already live, so only a real change
    // starts a blend.
    switcher_.SwitchTo(VirtualCameraBase::HighestPriority(), defaultBlend);
    const CameraState& state = switcher_.Update(deltaTime);
    // Until a first state exists the object keeps its own pose instead of jumping to a default
    // one.
    if (switcher_.hasOutput()) {
        transform().SetPositionAndRotation(state.position, state.rotation);
        if (Camera* camera = OutputCamera()) state.lens.ApplyTo(*camera);
    }
    // By index: a listener may remove itself.
    for (std::size_t i = 0; i < listeners_.size(); ++i) listeners_[i].second();
}

}  // namespace engine::vcam

ENGINE_REGISTER_TYPE(engine::vcam::Brain) {
    using engine::vcam::Brain;
    type.Base<engine::Behaviour>();
    type.Field("defaultBlend", &Brain::defaultBlend);
    type.Field("ignoreTimeScale", &Brain::ignoreTimeScale);
}
