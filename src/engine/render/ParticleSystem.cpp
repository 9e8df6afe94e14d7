/*
 * Simulates a particle effect on the CPU in a buffer whose first `count_` entries are the living
 * particles. Each `Update` ages and moves those, then runs the emission clock, which sends whole
 * particles through `Emit` to `Spawn`. Two flags carry the state: `emitting_` says the clock is
 * running, while `playing_` also covers the time when emission has ended but particles still live.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/EnabledList.h"

namespace engine {
namespace {

/// Shortest emission cycle a system runs, so that a duration of 0 cannot spin the emission clock.
constexpr float kShortestCycle = 1e-3f;

}  // namespace

void ParticleSystem::PrepareWake() {
    // Takes the memory but leaves the size at 0; `EnsureBuffer` later resizes within it, without a
    // second allocation if `maxParticles` has not grown.
    buffer_.reserve(static_cast<std::size_t>(std::max(maxParticles, 0)));
    EnabledList<ParticleSystem>::Expect();
}

void ParticleSystem::Awake() { EnsureBuffer(); }

void ParticleSystem::OnDisable() { EnabledList<ParticleSystem>::Remove(this); }

void ParticleSystem::OnEnable() {
    EnabledList<ParticleSystem>::Add(this);
    // Disabling keeps `playing_` and the particles, so a system enabled again midway carries on
    // instead of restarting with another burst.
    if (playOnAwake && !playing_) Play();
}

void ParticleSystem::Update() {
    if (!playing_) return;
    const float seconds = Time::deltaTime() * std::max(simulationSpeed, 0.0f);
    // Moving comes before emitting, so particles born in this update are neither aged nor moved
    // until the next one.
    AdvanceParticles(seconds);
    AdvanceEmission(seconds);
    if (!emitting_ && count_ == 0) playing_ = false;
}

void ParticleSystem::Play() {
    // Only running emission blocks a restart: after `Stop`, a system whose particles still live
    // can play again and keeps them.
    if (emitting_) return;
    if (!(duration > 0.0f))
        Log::Error(Log::Format("ParticleSystem on \"{0}\": duration must be positive, not {1}; using {2} s",
                               name(), duration, kShortestCycle));
    EnsureBuffer();
    time_ = 0.0f;
    emitDebt_ = 0.0f;
    emitting_ = true;
    playing_ = true;
    Emit(burstCount);
}

void ParticleSystem::Stop(bool clear) {
    emitting_ = false;
    // `emitting_` is already false here, which lets `Clear` end playback too. Otherwise the living
    // particles run out their lifetimes and `Update` ends it.
    if (clear || count_ == 0) Clear();
}

void ParticleSystem::Clear() {
    count_ = 0;
    if (!emitting_) playing_ = false;
}

void ParticleSystem::Emit(int count) {
    if (count <= 0) return;
    EnsureBuffer();
    // Lowering `maxParticles` later takes effect here, but raising it cannot exceed the buffer:
    // with 100 slots, 40 gives a limit of 40 and 150 gives 100.
    const std::size_t limit = std::min(buffer_.size(), static_cast<std::size_t>(std::max(maxParticles, 0)));
    if (count_ >= limit) return;
    const Vector3 origin = transform().position();
    const Quaternion rotation = transform().rotation();
    for (int i = 0; i < count && count_ < limit; ++i) Spawn(origin, rotation);
    // Lets `Update` age particles emitted by hand on a stopped system; `emitting_` stays as it
    // was, so no further emission starts.
    playing_ = true;
}

void ParticleSystem::EnsureBuffer() {
    if (bufferSized_) return;
    // Set before the check, so a negative `maxParticles` is reported once and the buffer is never
    // resized again.
    bufferSized_ = true;
    if (maxParticles < 0)
        Log::Error(Log::Format("ParticleSystem on \"{0}\": maxParticles can't be negative ({1})", name(), maxParticles));
    buffer_.resize(static_cast<std::size_t>(std::max(maxParticles, 0)));
}

void ParticleSystem::AdvanceParticles(float seconds) {
    const Vector3 pull = Vector3(0.0f, -kGravity * gravityModifier, 0.0f) * seconds;
    for (std::size_t i = 0; i < count_;) {
        Particle& particle = buffer_[i];
        particle.remainingLifetime -= seconds;
        if (particle.remainingLifetime <= 0.0f) {
            particle = buffer_[--count_];  // the last one takes the dead one's slot and is visited next
            continue;
        }
        particle.velocity += pull;
        particle.position += particle.velocity * seconds;
        ++i;
    }
}

void ParticleSystem::AdvanceEmission(float seconds) {
    const float cycle = std::max(duration, kShortestCycle);
    float left = seconds;
    while (emitting_ && left > 0.0f) {
        const float step = std::min(left, cycle - time_);
        emitDebt_ += std::max(rateOverTime, 0.0f) * step;
        const int due = static_cast<int>(emitDebt_);
        // Carries the fraction over: 10 per second for 0.25 s owes 2.5, so 2 are emitted and 0.5
        // waits. Particles refused by a full buffer are not owed again.
        emitDebt_ -= static_cast<float>(due);
        Emit(due);
        time_ += step;
        left -= step;
        if (time_ < cycle) continue;
        if (looping) {
            time_ = 0.0f;
            Emit(burstCount);
        } else {
            time_ = cycle;
            emitting_ = false;
        }
    }
}

// Needs a free slot at `count_`, which the loop in `Emit` checks before each call.
void ParticleSystem::Spawn(const Vector3& origin, const Quaternion& rotation) {
    const float radius = std::max(shapeRadius, 0.0f);
    Vector3 localPosition;
    Vector3 localDirection;
    if (shape == ParticleShape::Sphere) {
        const Vector3 point = Random::insideUnitSphere();
        localPosition = point * radius;
        localDirection = point.normalized();
        if (localDirection == Vector3::zero()) localDirection = Random::onUnitSphere();
    } else {
        // The farther from the axis a particle starts, the more it leans out, up to the full angle.
        const Vector2 point = Random::insideUnitCircle();
        const float distance = point.magnitude();
        const Vector2 outward = distance > 0.0f ? point / distance : Vector2(1.0f, 0.0f);
        // `distance` runs from 0 to 1 before scaling by `radius`, so a `coneAngle` of 30 at 0.5
        // leans 15 degrees whatever the radius.
        const float lean = coneAngle * distance * Mathf::Deg2Rad;
        localPosition = Vector3(point * radius, 0.0f);
        localDirection = Vector3(outward * Mathf::Sin(lean), Mathf::Cos(lean));
    }
    Particle& particle = buffer_[count_++];
    // The transform is applied only at birth; later moves or turns of the object do not steer
    // particles already out.
    particle.position = origin + rotation * localPosition;
    particle.velocity = rotation * localDirection * (startSpeed * startSpeedMultiplier);
    particle.size = startSize;
    particle.color = startColor;
    particle.lifetime = startLifetime;
    particle.remainingLifetime = startLifetime;
}

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::ParticleSystem) {
    using System = engine::ParticleSystem;
    type.Base<engine::Behaviour>();
    type.Field("duration", &System::duration);
    type.Field("looping", &System::looping);
    type.Field("playOnAwake", &System::playOnAwake);
    type.Field("startLifetime", &System::startLifetime);
    type.Field("startSpeed", &System::startSpeed);
    type.Field("startSize", &System::startSize);
    type.Field("startColor", &System::startColor);
    type.Field("rateOverTime", &System::rateOverTime);
    type.Field("burstCount", &System::burstCount);
    type.Field("maxParticles", &System::maxParticles);
    type.Field("gravityModifier", &System::gravityModifier);
    type.Field("simulationSpeed", &System::simulationSpeed);
    type.Field("startSpeedMultiplier", &System::startSpeedMultiplier);
    type.Enum("shape", &System::shape, {{"Sphere", engine::ParticleShape::Sphere}, {"Cone", engine::ParticleShape::Cone}});
    type.Field("shapeRadius", &System::shapeRadius);
    type.Field("coneAngle", &System::coneAngle);
    type.Method("Play", &System::Play);
    // A member pointer carries no default argument, so the call without arguments needs its own
    // entry.
    type.Method("Stop", [](System& system) { system.Stop(); });
    type.Method("Stop", [](System& system, bool clear) { system.Stop(clear); });
    type.Method("Clear", &System::Clear);
    type.Method("Emit", &System::Emit);
}
