/*
 * Keeps a body's type, simulation layer and carrier consistent, and passes its movement on to the
 * physics world. Switching a body on queues it with the engine, which later calls Initialize to
 * file it in a layer. Changes of type or carrier only compute the wanted layer, moveToLayer; the
 * layer it is filed in, currentLayer, catches up in Initialize or AfterSimulate. The pose stored
 * at the end of a step serves as the starting point of the next physics sweep and as the reference
 * for how far a carrier has moved.
 */
#include "brisk/engines/kinematic/Briskbody.h"

#include <algorithm>

#include "brisk/engines/validation/Physics.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/routines/Routines.h"

ENGINE_REGISTER_TYPE(BriskEngines::Briskbody) {
    type.Base<engine::Behaviour>();
    type.Field("physicsBody", &BriskEngines::Briskbody::physicsBody);
    type.Enum("layerRangeType", &BriskEngines::Briskbody::layerRangeType,
              {{"Kinematicbody", BriskEngines::LayerRangeTypes::Kinematicbody},
               {"Character", BriskEngines::LayerRangeTypes::Character}});
    type.Enum("bodyType", &BriskEngines::Briskbody::bodyType,
              {{"Physic", BriskEngines::BodyTypes::Physic}, {"Kinematic", BriskEngines::BodyTypes::Kinematic}});
}

namespace BriskEngines {

Briskbody::Briskbody() : Briskbody(BriskbodyAttribute(LayerRangeTypes::Kinematicbody, false)) {}

// The attribute fixes what a derived kind may be, such as its layer range and whether it can
// become a physics body.
Briskbody::Briskbody(const BriskbodyAttribute& attribute)
    : layerRangeType(attribute.layerRangeType),
      canBePhysic(attribute.canBePhysic),
      forceBodyTypeAtStart(attribute.forceBodyTypeAtStart),
      bodyTypeAtStart(attribute.bodyTypeAtStart) {
    if (forceBodyTypeAtStart) bodyType = bodyTypeAtStart;
}

// Without a rigidbody the velocity reads as zero and writes are ignored, so callers need no check
// of their own. The angular pair works the same way.
engine::Vector3 Briskbody::Velocity() const {
    const engine::Rigidbody* body = physicsBody.Get();
    return body ? body->velocity() : engine::Vector3::zero();
}

void Briskbody::Velocity(const engine::Vector3& value) {
    if (engine::Rigidbody* body = physicsBody.Get()) body->SetVelocity(value);
}

engine::Vector3 Briskbody::AngularVelocity() const {
    const engine::Rigidbody* body = physicsBody.Get();
    return body ? body->angularVelocity() : engine::Vector3::zero();
}

void Briskbody::AngularVelocity(const engine::Vector3& value) {
    if (engine::Rigidbody* body = physicsBody.Get()) body->SetAngularVelocity(value);
}

void Briskbody::Awake() {
    // Content may have set the body type; a kind that declares its starting type still starts so.
    if (forceBodyTypeAtStart) bodyType = bodyTypeAtStart;
    // A missing rigidbody is reported but not fatal: the later uses check for it, and the body can
    // still be simulated through its transform.
    if (!physicsBody)
        engine::Log::Error(engine::Log::Format("{0}: Briskbody.physicsBody is not set; the physics world won't see it move",
                                               name()));
}

void Briskbody::OnEnable() {
    BriskEngine::AddBriskbodyToBeAdd(this);
    // A body comes on without a carrier; whatever is to carry it has to be set again afterwards.
    ParentTo(nullptr);
    // Going through the setters, even though bodyType already holds the value, brings the
    // rigidbody's kinematic flag and the wanted layer in line with it.
    if (bodyType == BodyTypes::Physic)
        SetPhysic();
    else
        SetKinematic();
}

void Briskbody::OnDisable() {
    // A body switched off before its set-up is not set up at all: it would be simulated while off.
    BriskEngine::CancelBriskbodyToBeAdd(this);
    // A negative layer means there is no layer list to leave.
    if (currentLayer >= 0) BriskEngine::RemoveBriskbodyFromOrderedLayer(this, currentLayer);
}

void Briskbody::Initialize() {
    // A body switched on before the engine existed computed its layer without the engine's layers.
    UpdateLayer();
    BriskEngine::AddBriskbodyToOrderedLayer(this, moveToLayer);
    currentLayer = moveToLayer;
    // Starting from the current pose makes the first step measure movement from here and not from
    // a stale or default pose.
    lastFrameFixedPosition = transform().position();
    lastFrameFixedRotation = transform().rotation();
    // The hook for derived kinds runs last, so they find the layer and the stored pose ready.
    Initialization();
}

void Briskbody::Destroy(float delay) {
    // Zero and negative delays destroy the object within this call; a positive one goes through a
    // routine.
    if (delay <= 0.0f) {
        engine::Object::Destroy(&sceneObject());
        return;
    }
    engine::Routines::Start(DestroyAfter(delay), this);
}

engine::Routine Briskbody::DestroyAfter(float delay) {
    co_await engine::WaitSeconds{delay};
    engine::Object::Destroy(&sceneObject());
}

// Searches the tree of carried bodies depth first, through bodies at any depth, and skips
// destroyed entries. It ends because ParentTo refuses to close a loop. A body does not count as
// carrying itself, which is why ParentTo tests that case separately.
bool Briskbody::Carries(const Briskbody* body) const {
    for (const engine::Ref<Briskbody>& child : childs) {
        const Briskbody* carried = child.Get();
        if (carried && (carried == body || carried->Carries(body))) return true;
    }
    return false;
}

void Briskbody::ParentTo(Briskbody* newParent) {
    // If A carries B and B carries C, then A can't be put on C: the loop would make Carries and
    // UpdateLayer recurse without end. A refusal leaves the present carrier in place.
    if (newParent && (newParent == this || Carries(newParent))) {
        engine::Log::Error(engine::Log::Format("{0}: can't be carried by {1}, which it carries itself", name(),
                                               newParent->name()));
        return;
    }
    // The old carrier's list is cleaned before the link changes, so the body isn't left listed
    // under two carriers.
    if (Briskbody* old = parent.Get()) std::erase(old->childs, engine::Ref<Briskbody>(this));
    parent = newParent;
    if (newParent && std::find(newParent->childs.begin(), newParent->childs.end(), engine::Ref<Briskbody>(this)) ==
                         newParent->childs.end())
        newParent->childs.emplace_back(this);
    // Gaining or losing a carrier shifts the wanted layer of this body and of everything it
    // carries.
    UpdateLayer();
}

// Adds the carrier's movement in this step to the pose being built. It relies on the carrier
// having moved already while its stored pose is still the previous one, which holds between the
// carrier's Simulate and its AfterSimulate. Without a carrier the pose is unchanged.
void Briskbody::ApplyMovementFromParent(engine::Vector3& transientPosition, engine::Quaternion& transientRotation) const {
    const Briskbody* carrier = parent.Get();
    if (!carrier) return;
    engine::Vector3 movementPosition;
    engine::Quaternion movementRotation;
    Physics::MovementFromParent(transform(), carrier->transform(), carrier->lastFrameFixedPosition,
                                carrier->lastFrameFixedRotation, movementPosition, movementRotation);
    transientPosition += movementPosition;
    // Quaternion products depend on order, so the movement has to stay on the right-hand side.
    transientRotation = transientRotation * movementRotation;
}

void Briskbody::SetPhysic() {
    if (!canBePhysic) {
        engine::Log::Error(engine::Log::Format("{0}: this kind of body can't become a physics body; it stays kinematic", name()));
        // Running the kinematic setter on refusal also corrects a bodyType that was already set to
        // Physic, so the field and the rigidbody agree.
        SetKinematic();
        return;
    }
    bodyType = BodyTypes::Physic;
    if (engine::Rigidbody* body = physicsBody.Get()) body->SetIsKinematic(false);
    UpdateLayer();
}

void Briskbody::SetKinematic() {
    bodyType = BodyTypes::Kinematic;
    if (engine::Rigidbody* body = physicsBody.Get()) body->SetIsKinematic(true);
    UpdateLayer();
}

// Computes the wanted layer only; the engine's lists are not touched here, so it can be called
// while layers are being simulated.
void Briskbody::UpdateLayer() {
    moveToLayer = currentLayer;
    if (bodyType == BodyTypes::Physic) {
        moveToLayer = BriskEngine::PhysicLayer();
    } else {
        const auto [low, high] = BriskEngine::LayerRange(layerRangeType);
        const Briskbody* carrier = parent.Get();
        // A kinematic body on a carrier in layer 2 gets 3, while a character on the same carrier
        // is clamped from 3 up to 8. Without a carrier it takes the lowest layer of its range.
        moveToLayer = carrier ? std::clamp(carrier->moveToLayer + 1, low, high) : low;
    }
    // Runs after this body's own layer is set, because the carried bodies derive theirs from it.
    for (const engine::Ref<Briskbody>& child : childs)
        if (Briskbody* carried = child.Get()) carried->UpdateLayer();
}

void Briskbody::AfterSimulate() {
    // The new pose is copied before the rigidbody is touched, since placing that body also moves
    // the transform.
    const engine::Vector3 position = transform().position();
    const engine::Quaternion rotation = transform().rotation();
    if (bodyType == BodyTypes::Kinematic) {
        if (engine::Rigidbody* body = physicsBody.Get()) {
            // Puts the rigidbody back where the step began and then asks it to move, so the world
            // sees motion and not a teleport. For a step from x = 1 to x = 1.2 it is placed at 1
            // and moved towards 1.2.
            body->SetPosition(lastFrameFixedPosition);
            body->SetRotation(lastFrameFixedRotation);
            body->MovePosition(position);
            body->MoveRotation(rotation);
            // Placing the body placed its transform too; the step's pose stays on the transform
            // while the world sweeps the body there.
            transform().SetPositionAndRotation(position, rotation);
        }
    }
    if (moveToLayer != currentLayer) {
        BriskEngine::MoveBriskbodyFromToOrderedLayer(this, currentLayer, moveToLayer);
        currentLayer = moveToLayer;
    }
    // Stored last, because the sweep above still needs the previous pose. Physics bodies record
    // theirs too, so bodies they carry can measure the movement.
    lastFrameFixedPosition = position;
    lastFrameFixedRotation = rotation;
}

}  // namespace BriskEngines
