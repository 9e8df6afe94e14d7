#pragma once
#include <span>

#include "convoys/interactables/InteractableModule.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "engine/signals/Event.h"

namespace Convoys::Interactables::Modules {

/// A loose physics object on or near the track. The pusher shoves it aside; if it still reaches the
/// convoy it costs the front vehicle. A vehicle's explosion takes it out of the physics world and
/// disarms it, so it neither gets pushed nor hits the convoy while it flies away.
class Obstacle : public InteractableModule {
public:
    /// Squared distance from the start beyond which the obstacle counts as moved (about 0.71 units).
    static constexpr float kMovedSqrDistance = 0.5f;

    /// The dynamic body the pusher pushes.
    engine::Ref<engine::Rigidbody> rigidbody;
    /// Marks it as one the level statistics count as useful.
    bool usefullObject = false;
    /// Raised when the pusher runs into it: once per contact, however long the pusher keeps shoving.
    engine::Event<> onPusherHit;
    /// Raised when an explosion first catches it and it starts flying away (for a zombie: its end).
    engine::Event<> onExplode;

    bool UsefullObject() const { return usefullObject; }
    void SetUsefullObject(bool value) { usefullObject = value; }
    /// Where it stood on its first frame.
    engine::Vector3 InitialPosition() const { return initialPosition; }

    /// True once it is more than about 0.71 units from where it stood on its first frame.
    bool HasMoved() const;
    /// Caught in an explosion: kinematic, out of collisions, trigger disarmed; the first time, raises
    /// `onExplode`.
    void Explode();
    /// The pusher came into contact with it (the pusher tells, as only it knows where it is).
    void PusherHit() { onPusherHit.Invoke(); }
    bool HasExploded() const { return hasExploded; }

    /// Costs the convoy its front vehicle (within the convoy's hit buffer).
    void OnInteract(Convoy* convoy) override;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    /// Makes its place in the list of enabled obstacles.
    void PrepareWake() override;

    /// Every enabled obstacle of the loaded scenes, in the order they were enabled: the level's end
    /// reads them without walking every component of the level.
    static std::span<Obstacle* const> Enabled();

private:
    engine::Vector3 initialPosition;
    bool hasExploded = false;
};

}  // namespace Convoys::Interactables::Modules
