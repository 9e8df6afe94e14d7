#pragma once
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/ui/Graphic.h"

namespace engine {

/// A small particle effect drawn on a canvas (sparkles on a reward, confetti): particles leave the
/// pivot in random directions, fade out over their lifetime and never catch pointers. It runs on
/// unscaled time, so it keeps playing in a paused game; the buffer is sized once when it awakens.
class UIParticles : public Graphic {
public:
    UIParticles() { raycastTarget = false; }

    /// Particles emitted per second.
    float rate = 20.0f;
    /// Seconds a particle lives.
    float lifetime = 1.0f;
    /// Canvas units per second.
    float speed = 100.0f;
    /// Edge length in canvas units.
    float size = 10.0f;
    int maxParticles = 50;

    struct Particle {
        Vector2 position;  ///< local canvas units, relative to the pivot
        Vector2 velocity;
        float age = 0.0f;
        /// Opacity now: 1 when born, 0 at the end of the lifetime.
        float alpha = 1.0f;
    };

    /// The live particles, for the renderer.
    const std::vector<Particle>& particles() const { return particles_; }
    /// Emits `count` particles at once (as many as fit).
    void Burst(int count);

    void Awake() override;
    void Update() override;

private:
    void Emit();

    std::vector<Particle> particles_;
    float emitDebt_ = 0.0f;
};

}  // namespace engine
