#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/signals/ASignal.h"

namespace engine {
class Collider;
}

namespace Convoys {

class Vehicule;
namespace Interactables::Modules {
class Obstacle;
}

/// The invisible leader of the convoy. Every physics step while it moves and has vehicles left it
/// drives along the level's track at the game's convoy speed, hands each vehicle of its column the
/// distance to follow, and sweeps a sphere ahead of itself for interactables. Its life is its number
/// of vehicles: each obstacle hit (at most one per `lastHitBuffer` seconds) blows up the front one,
/// and losing the last loses the level.
class Convoy : public engine::Behaviour {
public:
    /// Dispatched by every convoy's `Update` with the convoy: what follows the convoy on screen
    /// (the intro camera's targets, the life bar floating over it) is moved by its listeners.
    struct OnMove : engine::ASignalT<Convoy&> {};

    /// Colliders one sweep can report.
    static constexpr int kSweepCapacity = 32;

    /// The leader's kinematic body.
    engine::Ref<engine::Rigidbody> rigidbody;
    /// Radius of the interactable sweep.
    float interactableRadius = 1.0f;
    /// Centre of the sweep in the leader's local space.
    engine::Vector3 interactableDelta;
    /// Layers the sweep searches.
    std::int32_t interactableLayerMask = engine::Physics::AllLayers;
    std::int32_t lifeStart = 10;
    std::int32_t life = 10;
    float lifePercent = 1.0f;
    /// Gap between consecutive vehicles, world units.
    float distanceBetweenVehicule = 0.25f;
    /// Minimum game time between two hits, seconds.
    float lastHitBuffer = 0.5f;

    /// Places the leader on the track, takes its life from the game settings and builds the column
    /// of vehicles behind it. Called once by the level when it has loaded.
    void Initialize();
    void SetIsMoving(bool value) { isMoving = value; }
    /// `obstacle` reached the convoy: costs the front vehicle unless the last hit was too recent.
    void GetHit(Interactables::Modules::Obstacle* obstacle);

    bool IsMoving() const { return isMoving; }
    float OnSplineProgression() const { return onSplineProgression; }
    float OnSplineDistance() const { return onSplineDistance; }
    engine::Vector3 OnSplinePosition() const { return onSplinePosition; }
    engine::Vector3 OnSplineForward() const { return onSplineForward; }
    std::int32_t LifeStart() const { return lifeStart; }
    std::int32_t Life() const { return life; }
    float LifePercent() const { return lifePercent; }
    /// The live vehicles, front first.
    const std::vector<engine::Ref<Vehicule>>& Vehicules() const { return vehicules; }

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;

private:
    /// Projects the leader onto the track: progression and clamped distance.
    void ProjectOnTrack();
    /// Track position and direction at `onSplineProgression`.
    void ReadTrackPose();
    /// Creates `life` vehicles from the settings' templates, shuffled block by block.
    void BuildVehicules();
    /// Walks the column from the leader back, giving each vehicle its place (`setDistance`) or only
    /// its target.
    void LayOutColumn(bool setDistance);
    /// Lets every interactable the sweep sphere touches react to the convoy.
    void Sweep();

    bool isMoving = false;
    float onSplineProgression = 0.0f;
    float onSplineDistance = 0.0f;
    engine::Vector3 onSplinePosition;
    engine::Vector3 onSplineForward = engine::Vector3::forward();
    std::vector<engine::Ref<Vehicule>> vehicules;
    float lastHit = 0.0f;
    std::vector<engine::Collider*> sweepHits_;
};

}  // namespace Convoys
