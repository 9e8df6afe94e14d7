#pragma once
#include <vector>

#include "convoys/interactables/InteractableModule.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "engine/spline/Spline.h"
#include "tarvo-tools/camera/ManagedVirtualCamera.h"

namespace Convoys::Interactables::Modules {

/// The end of the level's track. The convoy reaching it wins the level: the celebration starts, the
/// view blends to the outro camera, and the level receives the parking paths of the arriving vehicles.
class Arrival : public InteractableModule {
public:
    /// Seconds of the blend to the outro camera.
    static constexpr float kOutroCameraTransitionDuration = 1.0f;

    /// The camera of the win sequence (the level's `Games::OutroCamera`).
    engine::Ref<TarvoTools::CameraManager::ManagedVirtualCamera> outroCamera;
    /// Celebration effects started on arrival, in order.
    std::vector<engine::Ref<engine::ParticleSystem>> particleSystems;
    /// Parking paths of the arriving vehicles; the level takes them one by one as vehicles park.
    std::vector<engine::Ref<engine::Spline>> splines;
    /// The arrival's marker effect, stopped on arrival.
    engine::Ref<engine::ParticleSystem> targetParticleSystem;

    void OnInteract(Convoy* convoy) override;
};

}  // namespace Convoys::Interactables::Modules
