#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "tarvo-tools/camera/ManagedVirtualCamera.h"

namespace Games {

/// The level's camera while it waits for the tap to start. It frames the convoy through two target
/// objects of its own, a followed one and a looked-at one, which ride with the convoy leader and
/// turn with its heading smoothed, so the view does not jerk at bends of the track. The targets are
/// siblings of the camera (not children, so they do not move with it) and go when it goes.
class IntroCamera : public TarvoTools::CameraManager::ManagedVirtualCamera {
public:
    bool isInitialized = false;
    /// The object the virtual camera follows; made by `InitializeTargets` when not set.
    engine::Ref<engine::Transform> targetFollow;
    /// The object the virtual camera looks at; made by `InitializeTargets` when not set.
    engine::Ref<engine::Transform> targetLook;
    /// Smoothing time of the followed heading, in seconds.
    float rotationSmoothTime = 0.5f;
    engine::Vector3 onSplineForwardVelocity;
    /// The followed object's heading, smoothed.
    engine::Vector3 onSplineForward = engine::Vector3::forward();

    /// Makes the two targets if they do not exist yet, hands them to the virtual camera and puts the
    /// followed one on `target`, facing its forward.
    void InitializeTargets(engine::Transform* target);
    /// Once initialised: moves the targets to `target` with its heading smoothed. Called every frame.
    void UpdateTargets(engine::Transform* target);

    void OnDestroy() override;

private:
    /// The existing target, else a new empty sibling named after this camera plus `suffix`.
    engine::Transform* EnsureTarget(engine::Ref<engine::Transform>& target, const char* suffix);
};

}  // namespace Games
