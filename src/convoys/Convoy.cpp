/*
 * Drives the convoy's leader along the running level's track with a column of vehicles strung out
 * behind it. `Initialize` has to run first: it puts the leader on the track, takes its life from
 * the settings and creates that many vehicles. From then on each physics step turns the leader's
 * position into a distance, advances it, turns it back into a pose, then gives the vehicles their
 * targets and sweeps for interactables. `GetHit` shortens the same `vehicules` list that the next
 * step lays out, so the column moves up by itself after a loss.
 */
#include "convoys/Convoy.h"

#include <algorithm>

#include "brisk/time/BriskTime.h"
#include "convoys/RunningLevel.h"
#include "convoys/Settings.h"
#include "convoys/Vehicule.h"
#include "convoys/interactables/Interactable.h"
#include "engine/content/Instantiate.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/signals/Signals.h"
#include "tarvo-tools/core/extensions/ListX.h"
#include "track/ChunkedSpline.h"

namespace Convoys {

namespace {

/// Where new vehicles wait until their first frame puts them on the track.
constexpr engine::Vector3 kVehiculeSpawn{0.0f, 1000.0f, 0.0f};

// The casts avoid integer division, so 7 of 10 gives 0.7 and not 0. A `whole` of zero or less
// gives 0 instead of dividing.
float Percent(std::int32_t part, std::int32_t whole) {
    return whole > 0 ? static_cast<float>(part) / static_cast<float>(whole) : 0.0f;
}

}  // namespace

// The sweep writes into this buffer without growing it, so it must have its full size before the
// first physics step.
void Convoy::Awake() { sweepHits_.assign(kSweepCapacity, nullptr); }

// The track is checked before anything else because `ProjectOnTrack` and `ReadTrackPose`
// dereference it unchecked. Without settings the leader is still placed, but no vehicle is built.
void Convoy::Initialize() {
    const ChunkedSplines::ChunkedSpline* track = RunningLevel::CurrentTrack();
    if (!track || !track->Spline()) {
        engine::Log::Error(engine::Log::Format("Convoy \"{0}\": no track to drive on", name()));
        return;
    }
    ProjectOnTrack();
    ReadTrackPose();
    const engine::Quaternion facing = engine::Quaternion::LookRotation(onSplineForward, engine::Vector3::up());
    transform().SetPositionAndRotation(onSplinePosition, facing);
    // The body gets the same pose as the transform, so that both start from the same point of the
    // track.
    if (engine::Rigidbody* body = rigidbody.Get()) {
        body->SetPosition(onSplinePosition);
        body->SetRotation(facing);
    }

    const Games::Settings* settings = Games::Settings::Instance();
    if (!settings) {
        engine::Log::Error(engine::Log::Format("Convoy \"{0}\": no game settings, the convoy has no vehicles", name()));
        return;
    }
    // Replaces whatever `life` and `lifeStart` held. It must precede `BuildVehicules`, which
    // creates one vehicle for each life.
    lifeStart = life = settings->StartLife();
    lifePercent = Percent(life, lifeStart);
    BuildVehicules();
    // New vehicles still sit at the spawn point, so they are given their distance outright and not
    // a target to move to.
    LayOutColumn(true);
}

void Convoy::BuildVehicules() {
    // A copy, because the shuffle below reorders it and the settings' own list must keep its
    // order. The instance is not checked here; `Initialize` has done so.
    std::vector<engine::TemplateRef> pool = Games::Settings::Instance()->Vehicules();
    if (pool.empty()) {
        engine::Log::Error(engine::Log::Format("Convoy \"{0}\": the game settings list no vehicle template", name()));
        return;
    }
    vehicules.clear();
    // A negative life would turn into a huge size in the cast, hence the floor of zero.
    vehicules.reserve(static_cast<std::size_t>(std::max(life, 0)));
    const auto count = static_cast<std::int32_t>(pool.size());
    // The start life is a designer's (or a remote) number: a run asked to quit stops building.
    for (std::int32_t i = 0; i < life && !engine::Application::quitRequested(); ++i) {
        // Reshuffling at the start of each block uses every template once before one repeats. With
        // 3 templates and 7 lives it shuffles at 0, 3 and 6: two full sets, then one more vehicle.
        if (i % count == 0) TarvoTools::Core::Extensions::ListX::Shuffle(pool);
        const engine::TemplateRef& model = pool[static_cast<std::size_t>(i % count)];
        engine::SceneObject* copy = engine::Instantiate(model, kVehiculeSpawn, engine::Quaternion::identity(), transform().parent());
        if (!copy) continue;
        Vehicule* vehicule = copy->GetComponent<Vehicule>();
        if (!vehicule) {
            engine::Log::Error(engine::Log::Format("Convoy \"{0}\": vehicle template \"{1}\" has no Vehicule on its root", name(), model.path()));
            // The copy is already in the scene, so it is destroyed and not just left out of the
            // list.
            engine::Object::Destroy(copy);
            continue;
        }
        vehicules.emplace_back(vehicule);
    }
}

// Distances are those of vehicle centres: half a length is taken off before each vehicle, the
// other half plus the gap after it. With the leader at 100, lengths of 4 and a gap of 0.25, the
// centres fall at 98 and 93.75. A vehicle that no longer exists takes up no room.
void Convoy::LayOutColumn(bool setDistance) {
    float distance = onSplineDistance;
    for (const engine::Ref<Vehicule>& ref : vehicules) {
        Vehicule* vehicule = ref.Get();
        if (!vehicule) continue;
        distance -= vehicule->Lenght() / 2.0f;
        if (setDistance)
            vehicule->SetDistance(distance);
        else
            vehicule->SetDistanceTarget(distance);
        distance -= distanceBetweenVehicule + vehicule->Lenght() / 2.0f;
    }
}

// The spline is searched in its own local space, so the leader's world position is converted
// first. Callers must have checked that the track and its spline exist.
void Convoy::ProjectOnTrack() {
    const engine::Spline* spline = RunningLevel::CurrentTrack()->Spline();
    onSplineProgression = spline->NearestProgression(spline->transform().InverseTransformPoint(transform().position()));
    onSplineDistance = spline->ProgressionToDistance(onSplineProgression);
}

void Convoy::ReadTrackPose() {
    RunningLevel::CurrentTrack()->GetPositionAndForwardOnSplineByProgression(onSplineProgression, onSplinePosition, onSplineForward);
}

void Convoy::FixedUpdate() {
    if (!isMoving || life <= 0) return;
    const ChunkedSplines::ChunkedSpline* track = RunningLevel::CurrentTrack();
    const Games::Settings* settings = Games::Settings::Instance();
    if (!track || !track->Spline() || !settings) return;

    // Starting from where the leader really is, and not from last step's sum, lets the distance
    // follow anything else that moved it.
    ProjectOnTrack();
    // At a speed of 8 and a step of 0.02 s the leader gains 0.16. The progression must be
    // recomputed from this distance before the pose is read, or the leader would stay where it was
    // projected.
    onSplineDistance += settings->InGameConvoySpeed() * BriskTime::DeltaFixed();
    onSplineProgression = track->Spline()->DistanceToProgression(onSplineDistance);
    ReadTrackPose();
    const engine::Quaternion facing = engine::Quaternion::LookRotation(onSplineForward, engine::Vector3::up());
    if (engine::Rigidbody* body = rigidbody.Get()) {
        body->MovePosition(onSplinePosition);
        body->MoveRotation(facing);
    } else {
        transform().SetPositionAndRotation(onSplinePosition, facing);
    }
    LayOutColumn(false);
    Sweep();
}

// The centre is a local offset, so the sphere turns with the leader. Only the first `found`
// entries are read, since the buffer is not cleared between sweeps.
void Convoy::Sweep() {
    const engine::Vector3 centre = transform().TransformPoint(interactableDelta);
    const int found = engine::Physics::OverlapSphereNonAlloc(centre, interactableRadius, sweepHits_, interactableLayerMask,
                                                             engine::QueryTriggerInteraction::Collide);
    for (int i = 0; i < found; ++i) {
        engine::Collider* collider = sweepHits_[static_cast<std::size_t>(i)];
        // A contact earlier in this sweep may have disarmed this trigger: it is out of reach now.
        if (!collider->isActiveAndEnabled()) continue;
        // The search goes up through the parents, so the collider may sit on a child of the
        // interactable.
        if (auto* interactable = collider->sceneObject().GetComponentInParent<Interactables::Interactable>())
            interactable->Interact(this);
    }
}

void Convoy::GetHit(Interactables::Modules::Obstacle* obstacle) {
    if (life <= 0) return;
    // With a buffer of 0.5 s and a hit at 10.0, one at 10.3 is ignored and one at 10.5 counts. An
    // ignored hit does not restart the wait.
    if (BriskTime::Current() - lastHit < lastHitBuffer) return;
    --life;
    lastHit = BriskTime::Current();
    lifePercent = Percent(life, lifeStart);
    if (!vehicules.empty()) {
        // The pointer is read before the erase drops the reference. The vehicle is out of the
        // column before it explodes, and the one behind it becomes the front.
        Vehicule* front = vehicules.front().Get();
        vehicules.erase(vehicules.begin());
        if (front) front->Explode(obstacle);
    }
    // Hits at zero life return at the top, so a convoy reports its loss once. A convoy running
    // without a level reports to no one.
    if (life == 0)
        if (RunningLevel* level = RunningLevel::Current()) level->GoToLose();
}

// Dispatched whether or not the convoy is moving, so listeners also follow one that stands still.
void Convoy::Update() {
    engine::Signals::Get<OnMove>().Dispatch(*this);
}

}  // namespace Convoys

ENGINE_REGISTER_TYPE(Convoys::Convoy) {
    using Convoys::Convoy;
    type.Base<engine::Behaviour>();
    type.Field("rigidbody", &Convoy::rigidbody);
    type.Field("interactableRadius", &Convoy::interactableRadius);
    type.Field("interactableDelta", &Convoy::interactableDelta);
    type.Field("interactableLayerMask", &Convoy::interactableLayerMask);
    type.Field("lifeStart", &Convoy::lifeStart);
    type.Field("life", &Convoy::life);
    type.Field("distanceBetweenVehicule", &Convoy::distanceBetweenVehicule);
    type.Field("lastHitBuffer", &Convoy::lastHitBuffer);
}
