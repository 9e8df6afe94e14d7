/*
 * Moves one vehicle each frame according to `state`, and throws its pieces outward when it is
 * destroyed. `Update` picks the step: in game the vehicle closes on `distanceTarget`, in the outro
 * it runs to the end of the track and then along a parking spline. `distance` is shared by these
 * steps, measured along the track until arrival and from the start of the parking spline
 * afterwards. The outro signal starts the outro, and each later step sets the next state itself.
 * `Explode` stands outside this cycle: it leaves `state` alone, collects pieces in `debris_` and
 * launches one flight for each.
 */
#include "convoys/Vehicule.h"

#include <algorithm>
#include <cmath>

#include "brisk/helpers/RangeField.h"
#include "brisk/time/BriskTime.h"
#include "convoys/DebrisFlight.h"
#include "convoys/RunningLevel.h"
#include "convoys/Settings.h"
#include "convoys/interactables/modules/Obstacle.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/signals/Signals.h"
#include "engine/tween/Tweens.h"
#include "tarvo-tools/core/extensions/ListX.h"
#include "track/ChunkedSpline.h"

namespace Convoys {

namespace {
// Braces evaluate left to right, so x, y and z take three separate draws in that order.
engine::Vector3 DrawPerAxis(const BriskKit::Range& range) { return {range.Random(), range.Random(), range.Random()}; }
}  // namespace

// The hit buffer needs real elements, as `Explode` reads it by index, while `debris_` only needs
// capacity because it is filled by pushing. With 64 hits, the body and the hitting obstacle, a
// blast pushes at most 66 pieces and does not reallocate.
void Vehicule::Awake() {
    explosionHits_.assign(kExplosionCapacity, nullptr);
    debris_.reserve(kMaxDebris);
    DebrisFlight::Reserve(kMaxDebris);
}

// The listener id is kept so that `OnDisable` removes exactly this registration; enabling again
// registers anew and hides the panel again.
void Vehicule::OnEnable() {
    if (engine::CanvasGroup* panel = smileyCanvasGoup.Get()) panel->sceneObject().SetActive(false);
    outroStart_ = engine::Signals::Get<RunningLevel::OnOutroStart>().AddListener(engine::Ref<engine::Object>(this), [this] { OutroOnStart(); });
}

void Vehicule::OnDisable() { engine::Signals::Get<RunningLevel::OnOutroStart>().RemoveListener(outroStart_); }

// Moving the target too leaves no gap to close, so the next in-game step does not drive the
// vehicle back. The transform only follows at the next `FollowTrack`.
void Vehicule::SetDistance(float value) {
    distance = value;
    distanceTarget = value;
}

void Vehicule::SetDistanceTarget(float value) { distanceTarget = value; }

// A vehicle that has already exploded keeps its state, so it neither takes a parking path nor
// reports an arrival.
void Vehicule::OutroOnStart() {
    if (!hasExploded) state = States::Outro;
}

void Vehicule::Update() {
    const Games::Settings* settings = Games::Settings::Instance();
    // Without settings there is no speed to drive at, so the vehicle holds its place.
    if (!settings) return;
    const float delta = BriskTime::Delta();
    switch (state) {
        case States::InGame:
            // At a convoy speed of 10, a factor of 1.5 and a frame of 0.02 s, the vehicle may
            // close at most 0.3 units.
            StepTowardsTarget(settings->InGameConvoySpeed() * maxSpeedFactor * delta);
            FollowTrack(delta);
            break;
        case States::Outro: DriveToTrackEnd(settings->OutroConvoySpeed() * delta, delta); break;
        case States::OutroParking: Park(settings->OutroConvoySpeed() * delta); break;
        // Only the number advances here; the transform stays where the last placement left it.
        case States::OutroEnd: distance += settings->OutroConvoySpeed() * delta; break;
    }
}

// Capping the step at the remaining gap prevents overshoot: from 9.9 towards 10 with `maxStep`
// 0.3, the step is 0.1 and lands on the target. A target behind the vehicle moves it backwards.
void Vehicule::StepTowardsTarget(float maxStep) {
    const float step = std::min(std::abs(distanceTarget - distance), maxStep);
    distance += distanceTarget >= distance ? step : -step;
}

void Vehicule::FollowTrack(float delta) {
    const ChunkedSplines::ChunkedSpline* track = RunningLevel::CurrentTrack();
    if (!track) return;
    track->GetPositionAndForwardOnSplineByDistance(distance, bPosition, bForward);
    // `smoothForwardVelocity` is the damping's own running state and has to survive from frame to
    // frame. Only the heading lags; the position below is taken from the track unsmoothed.
    smoothForward = engine::Vector3::SmoothDamp(smoothForward, bForward, smoothForwardVelocity, smoothForwardDuration, delta);
    transform().SetPositionAndRotation(bPosition, facing_.Along(smoothForward));
}

// On a track of length 100, a vehicle at 99.9 stepping 0.3 reaches 100.2, is set back to 100 and
// arrives in the same frame. Without a track or spline it waits in the outro state.
void Vehicule::DriveToTrackEnd(float step, float delta) {
    const ChunkedSplines::ChunkedSpline* track = RunningLevel::CurrentTrack();
    const engine::Spline* spline = track ? track->Spline() : nullptr;
    if (!spline) return;
    distance += step;
    const bool arrived = distance > spline->Length();
    if (arrived) distance = spline->Length();
    // Has to come before the arrival, which resets `distance` to 0 and would otherwise place the
    // vehicle at the start of the track.
    FollowTrack(delta);
    if (arrived) ArriveAtTrackEnd();
}

void Vehicule::ArriveAtTrackEnd() {
    // From here on the distance counts along the parking spline, so it starts again at zero.
    distance = 0.0f;
    RunningLevel* level = RunningLevel::Current();
    parkingSpline = level ? level->GetArrivalSpline() : nullptr;
    // With every parking path taken (the level reports it), the vehicle parks where the track ends
    // and still counts as arrived, so the level's wait for the last vehicle ends.
    state = parkingSpline ? States::OutroParking : States::OutroEnd;
    ShowSmiley();
    // Told last, once the state is settled and the smiley has started.
    if (level) level->SetVehiculeArrived();
}

void Vehicule::ShowSmiley() {
    engine::CanvasGroup* panel = smileyCanvasGoup.Get();
    // The face is picked independently of the panel, and an empty sprite list keeps the image's
    // current sprite.
    if (engine::Image* image = smileyImage.Get(); image && !smileySprites.empty())
        image->sprite = TarvoTools::Core::Extensions::ListX::RandomItem(smileySprites);
    if (!panel) return;
    panel->sceneObject().SetActive(true);
    // Alpha and scale are zeroed before their tweens start, so the panel does not flash at full
    // size; both tweens last equally long.
    panel->alpha = 0.0f;
    engine::Tweens::Fade(panel, 1.0f, kSmileyDuration).SetEase(smileyAlphaCurve);
    panel->transform().SetLocalScale(engine::Vector3::zero());
    engine::Tweens::Scale(&panel->transform(), engine::Vector3::one(), kSmileyDuration).SetEase(smileyScaleCurve);
}

void Vehicule::Park(float step) {
    const engine::Spline* path = parkingSpline.Get();
    // If the spline is gone by now, the parking ends where the vehicle stands.
    if (!path) {
        state = States::OutroEnd;
        return;
    }
    distance += step;
    // The state changes in the same frame as the final placement below, so the vehicle rests
    // exactly at the end of the path.
    if (distance > path->Length()) {
        distance = path->Length();
        state = States::OutroEnd;
    }
    engine::Vector3 position;
    engine::Vector3 tangent;
    // The spline is sampled by progression, so the distance is converted first. Unlike on the
    // track, the tangent is used without smoothing.
    path->GetWorldPositionAndTangent(path->DistanceToProgression(distance), position, tangent);
    transform().SetPositionAndRotation(position, facing_.Along(tangent));
}

void Vehicule::Explode(Interactables::Modules::Obstacle* obstacle) {
    // Set first, so an outro that starts from here on skips this vehicle.
    hasExploded = true;
    if (engine::ParticleSystem* effect = explodeParticleSystem.Get()) effect->Play();
    if (explodeShake) explodeShake->Play();

    const engine::Transform* centreTransform = explodeTransform.Get();
    const engine::Vector3 centre = centreTransform ? centreTransform->position() : transform().position();
    const Games::Settings* settings = Games::Settings::Instance();
    // Without settings the radius is 0, yet the body and the hitting obstacle are still thrown.
    const float radius = settings ? static_cast<float>(settings->ExplosionRadius()) : 0.0f;

    // One flight per piece: an obstacle found through several colliders, or the hitting obstacle
    // also caught by the blast, would otherwise get flights fighting over its transform.
    debris_.clear();
    const auto addPiece = [this](engine::Transform* piece) {
        if (piece && std::find(debris_.begin(), debris_.end(), piece) == debris_.end()) debris_.push_back(piece);
    };
    // Trigger colliders are included in the search, and `found` limits how much of the buffer is
    // valid; later entries may be left from an earlier blast.
    const int found = engine::Physics::OverlapSphereNonAlloc(centre, radius, explosionHits_, interactableLayerMask,
                                                             engine::QueryTriggerInteraction::Collide);
    for (int i = 0; i < found; ++i) {
        // The collider may sit on a child object, so the obstacle is looked up through the
        // parents.
        auto* caught = explosionHits_[static_cast<std::size_t>(i)]->sceneObject().GetComponentInParent<Interactables::Modules::Obstacle>();
        if (!caught) continue;
        // Makes the body kinematic before its flight begins, so that physics does not compete for
        // the transform.
        caught->Explode();
        addPiece(&caught->transform());
    }
    addPiece(visualTransform.Get());
    if (obstacle) addPiece(&obstacle->transform());

    for (engine::Transform* piece : debris_) StartDebrisFlight(*piece, centre);
    // Drops the raw pointers, which are only meant to be used during this call.
    debris_.clear();
    onExplode.Invoke();
}

void Vehicule::StartDebrisFlight(engine::Transform& piece, const engine::Vector3& centre) {
    DebrisFlight& flight = DebrisFlight::Take();
    flight.target = &piece;
    flight.start = piece.position();
    engine::Vector3 away = flight.start - centre;
    // Flattened so that height comes only from the flight's own profile: an offset of (3, 2, 4)
    // becomes (3, 0, 4) and gives the direction (0.6, 0, 0.8).
    away.y = 0.0f;
    engine::Vector3 direction = away.normalized();
    // A piece straight above or below the centre, or right on it, has no outward direction, so it
    // gets a random horizontal one.
    if (direction == engine::Vector3::zero())
        direction = engine::Quaternion::AngleAxis(engine::Random::Range(0.0f, 360.0f), engine::Vector3::up()) * engine::Vector3::forward();
    flight.direction = engine::Quaternion::AngleAxis(randomDirectionAngleRange.Random(), engine::Vector3::up()) * direction;
    flight.distance = randomDistanceRange.Random();
    flight.height = randomYRange.Random();
    flight.startOffset = DrawPerAxis(randomStartRange);
    flight.endOffset = DrawPerAxis(randomEndRange);
    flight.startEuler = piece.eulerAngles();
    flight.endEuler = DrawPerAxis(randomRotationRange);
    flight.startScale = piece.localScale();
    flight.moveY = explosionMoveY;
    flight.moveDirection = explosionMoveDirection;
    flight.objectScale = explosionObjectScale;
    // Each piece draws its own duration, so the flights of one blast need not end together.
    DebrisFlight::Launch(flight, explosionDurationRange.Random());
}

}  // namespace Convoys

// These strings identify the fields to content, odd spellings included, so renaming a member
// should leave its string as it is. Running values such as `state` and `distance` are not
// registered.
ENGINE_REGISTER_TYPE(Convoys::Vehicule) {
    using BriskKit::AddRangeField;
    using Convoys::Vehicule;
    type.Base<engine::Behaviour>();
    type.Field("lenght", &Vehicule::lenght);
    type.Field("maxSpeedFactor", &Vehicule::maxSpeedFactor);
    type.Field("smoothForwardDuration", &Vehicule::smoothForwardDuration);
    type.Field("visualTransform", &Vehicule::visualTransform);
    type.Field("explodeTransform", &Vehicule::explodeTransform);
    type.Field("interactableLayerMask", &Vehicule::interactableLayerMask);
    type.Field("explodeShake", &Vehicule::explodeShake);
    type.Field("explodeParticleSystem", &Vehicule::explodeParticleSystem);
    type.Field("onExplode", &Vehicule::onExplode);
    type.Retired("explodeAudioSource", "wire the explosion's sound to Vehicule.onExplode (a LibraryElement's Play)");
    AddRangeField(type, "explosionDurationRange", &Vehicule::explosionDurationRange);
    type.Field("explosionMoveY", &Vehicule::explosionMoveY);
    type.Field("explosionMoveDirection", &Vehicule::explosionMoveDirection);
    AddRangeField(type, "randomYRange", &Vehicule::randomYRange);
    AddRangeField(type, "randomDistanceRange", &Vehicule::randomDistanceRange);
    AddRangeField(type, "randomStartRange", &Vehicule::randomStartRange);
    AddRangeField(type, "randomEndRange", &Vehicule::randomEndRange);
    AddRangeField(type, "randomDirectionAngleRange", &Vehicule::randomDirectionAngleRange);
    AddRangeField(type, "randomRotationRange", &Vehicule::randomRotationRange);
    type.Field("explosionObjectScale", &Vehicule::explosionObjectScale);
    type.Field("smileySprites", &Vehicule::smileySprites);
    type.Field("smileyImage", &Vehicule::smileyImage);
    type.Field("smileyCanvasGoup", &Vehicule::smileyCanvasGoup);
    type.Field("smileyAlphaCurve", &Vehicule::smileyAlphaCurve);
    type.Field("smileyScaleCurve", &Vehicule::smileyScaleCurve);
}
