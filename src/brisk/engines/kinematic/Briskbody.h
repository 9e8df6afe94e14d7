#pragma once
#include <cstdint>

#include "brisk/engines/kinematic/BriskEngine.h"
#include "brisk/engines/kinematic/BriskbodyAttribute.h"
#include "brisk/engines/kinematic/BriskbodyTypes.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/routines/Routine.h"

namespace engine {
class Rigidbody;
}

namespace BriskEngines {

/// A body of the kinematic engine: moved by code in `Simulate` (or left to the physics world as a
/// physics body), in an ordered layer one above the body that carries it. Switching it on queues it
/// for set-up by the engine; switching it off takes it out of its layer.
class Briskbody : public engine::Behaviour {
public:
    using BodyTypes = BriskEngines::BodyTypes;
    using LayerRangeTypes = BriskEngines::LayerRangeTypes;

    /// Moves the body for one physics step of `deltaFixed` seconds of the engine's clock.
    virtual void Simulate(float deltaFixed) = 0;

    /// The carrier, or nullptr.
    Briskbody* Parent() const { return parent.Get(); }
    /// The physics body's linear velocity (zero without one).
    engine::Vector3 Velocity() const;
    void Velocity(const engine::Vector3& value);
    /// The physics body's angular velocity, degrees per second (zero without one).
    engine::Vector3 AngularVelocity() const;
    void AngularVelocity(const engine::Vector3& value);

    std::int32_t CurrentLayer() const { return currentLayer; }
    std::int32_t MoveToLayer() const { return moveToLayer; }
    BodyTypes BodyType() const { return bodyType; }
    bool CanBePhysic() const { return canBePhysic; }
    bool ForceBodyTypeAtStart() const { return forceBodyTypeAtStart; }
    const BriskbodyList& Childs() const { return childs; }

    /// Joins the ordered layer it must be in, records its pose as the last step's and runs the
    /// body's own set-up. Called by the engine for bodies waiting to be added.
    void Initialize();
    /// Destroys the body's scene object after `delay` seconds of game time (at the end of this frame
    /// for 0 or less).
    void Destroy(float delay);
    /// Makes `newParent` (or nothing) the carrier and recomputes the layers of this body and of
    /// everything it carries. A carrier that is this body or one it carries is refused with an error.
    void ParentTo(Briskbody* newParent);
    /// Adds to the transient pose the motion the carrier made since the end of the previous step.
    void ApplyMovementFromParent(engine::Vector3& transientPosition, engine::Quaternion& transientRotation) const;
    /// Hands the body to the physics world's simulation. A kind declared unable to is refused with an
    /// error and made kinematic instead.
    void SetPhysic();
    /// Takes the body out of the physics world's simulation: code moves it.
    void SetKinematic();
    /// End of the engine's step: a kinematic body's motion of the step becomes a swept move of its
    /// physics body; a pending layer change happens; the pose is recorded for the next step.
    void AfterSimulate();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Designer fields.
    engine::Ref<engine::Rigidbody> physicsBody;
    LayerRangeTypes layerRangeType = LayerRangeTypes::Kinematicbody;
    BodyTypes bodyType = BodyTypes::Kinematic;

protected:
    /// A body kind without a declaration of its own: kinematic-body layers, never a physics body.
    Briskbody();
    explicit Briskbody(const BriskbodyAttribute& attribute);

    /// The kind's own set-up, run once the body has joined its layer.
    virtual void Initialization() = 0;

private:
    void UpdateLayer();
    bool Carries(const Briskbody* body) const;
    engine::Routine DestroyAfter(float delay);

    bool canBePhysic = false;
    bool forceBodyTypeAtStart = false;
    BodyTypes bodyTypeAtStart = BodyTypes::Kinematic;
    std::int32_t currentLayer = -1;
    std::int32_t moveToLayer = -1;
    engine::Ref<Briskbody> parent;
    BriskbodyList childs;
    engine::Vector3 lastFrameFixedPosition;
    engine::Quaternion lastFrameFixedRotation;
};

}  // namespace BriskEngines
