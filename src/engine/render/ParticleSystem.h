#pragma once
#include <cstddef>
#include <span>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

/// One live particle of a `ParticleSystem`, simulated in world space.
struct Particle {
    Vector3 position;
    Vector3 velocity;
    float size = 1.0f;
    Color color = Color::white();
    /// Seconds it lives in all, and seconds it has left; it dies when the latter reaches 0.
    float lifetime = 0.0f;
    float remainingLifetime = 0.0f;

    float age() const { return lifetime - remainingLifetime; }
};

/// Where new particles start and which way they fly, in the emitter's local space.
enum class ParticleShape {
    /// Anywhere inside a ball of `shapeRadius`, flying straight out from its centre.
    Sphere,
    /// From a disc of `shapeRadius` facing local forward (+Z), flying forward and spread outwards up
    /// to `coneAngle` degrees at the rim.
    Cone,
};

/// A simple particle effect: bursts and a steady stream of particles that fly, fall and die. The
/// logic lives here; the renderer draws `particles()`. Particles live in a buffer of `maxParticles`
/// slots allocated when the component is awakened, so a running effect never allocates. Every random
/// draw comes from the shared `Random`, so a seed replays an effect exactly.
class ParticleSystem : public Behaviour {
public:
    /// Seconds of one emission cycle; a looping system starts the next one (with its burst) at the end.
    float duration = 5.0f;
    bool looping = true;
    /// Plays when the component is enabled (first activation included) and not already playing.
    bool playOnAwake = true;
    /// Seconds a particle lives.
    float startLifetime = 5.0f;
    /// Initial speed of a particle in units per second, before `startSpeedMultiplier`.
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    Color startColor = Color::white();
    /// Particles per second emitted while emitting.
    float rateOverTime = 10.0f;
    /// Particles emitted at once at time 0 of every cycle.
    int burstCount = 0;
    /// Most particles alive at once; the buffer is sized from it when the component is awakened.
    int maxParticles = 1000;
    /// Fraction of standard gravity (9.81 down) pulling on the particles.
    float gravityModifier = 0.0f;
    /// Scales the time the system runs on; 0 freezes it (negative counts as 0).
    float simulationSpeed = 1.0f;
    /// Scales the start speed of particles emitted from now on.
    float startSpeedMultiplier = 1.0f;
    ParticleShape shape = ParticleShape::Cone;
    float shapeRadius = 1.0f;
    /// Spread of the cone shape at its rim, in degrees.
    float coneAngle = 25.0f;

    /// Downward acceleration that `gravityModifier` 1 gives, in units per second squared.
    static constexpr float kGravity = 9.81f;

    /// Starts a new cycle at time 0 and emits its burst; does nothing while already emitting.
    /// Particles left from an earlier run keep living.
    void Play();
    /// Stops emitting; the particles already out live their lives unless `clear` removes them too.
    void Stop(bool clear = false);
    /// Removes every particle at once; emission goes on if it was on.
    void Clear();
    /// Emits `count` particles now (fewer if the buffer is full), whether playing or not.
    void Emit(int count);

    /// Running: emitting, or still simulating the particles of the last run.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    std::size_t particleCount() const { return count_; }
    /// Slots in the particle buffer (0 until the component is awakened or first played).
    std::size_t capacity() const { return buffer_.size(); }
    /// Seconds into the current cycle, in [0, duration].
    float time() const { return time_; }
    /// The live particles, in no particular order; valid until the next update or emission.
    std::span<const Particle> particles() const { return {buffer_.data(), count_}; }

    /// Makes the particle buffer's room ahead of its waking (sized as `Awake` sizes it).
    void PrepareWake() override;
    void Awake() override;
    /// Plays on enable (see `playOnAwake`) and joins `EnabledList<ParticleSystem>`, which the
    /// graphics back-end draws; `OnDisable` leaves it.
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    /// Sizes the buffer from `maxParticles` the first time it is needed.
    void EnsureBuffer();
    /// Ages, moves and kills the live particles.
    void AdvanceParticles(float seconds);
    /// Runs the emission clock over `seconds`, emitting the stream and the burst of each new cycle.
    void AdvanceEmission(float seconds);
    void Spawn(const Vector3& origin, const Quaternion& rotation);

    std::vector<Particle> buffer_;
    bool bufferSized_ = false;
    std::size_t count_ = 0;
    float time_ = 0.0f;
    /// Fraction of a particle owed by the stream, carried between frames.
    float emitDebt_ = 0.0f;
    bool playing_ = false;
    bool emitting_ = false;
};

}  // namespace engine
