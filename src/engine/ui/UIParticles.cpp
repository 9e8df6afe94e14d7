/*
 * Runs a small particle simulation in a buffer whose capacity is the limit on live particles.
 * `Awake` must come first, as it reserves that room; `Update` then ages, moves and removes
 * particles before emitting new ones at the set rate. `Emit`, shared with `Burst`, drops a
 * particle when the buffer is full.
 */
#include "engine/ui/UIParticles.h"

#include <algorithm>
#include <cmath>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace engine {

void UIParticles::Awake() {
    if (maxParticles < 0) {
        Log::Error(Log::Format("UIParticles on \"{0}\": maxParticles must not be negative, not {1}; using 0", name(), maxParticles));
        maxParticles = 0;
    }
    // Later changes to `maxParticles` do not alter the limit.
    particles_.reserve(static_cast<std::size_t>(maxParticles));
}

void UIParticles::Emit() {
    if (particles_.size() >= particles_.capacity()) return;
    Vector2 direction = Random::insideUnitCircle();
    const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    // Normalising gives every particle the same speed; a draw too near the centre has no usable
    // direction and goes straight up.
    direction = length > 1e-4f ? direction / length : Vector2{0.0f, 1.0f};
    particles_.push_back(Particle{{0.0f, 0.0f}, direction * speed, 0.0f, 1.0f});
}

void UIParticles::Burst(int count) {
    for (int i = 0; i < count; ++i) Emit();
}

void UIParticles::Update() {
    const float seconds = Time::unscaledDeltaTime();
    // Removal precedes emission, so freed slots are reusable at once and newborn particles start
    // at age 0.
    std::erase_if(particles_, [&](Particle& p) {
        p.age += seconds;
        p.position += p.velocity * seconds;
        p.alpha = lifetime > 0.0f ? std::clamp(1.0f - p.age / lifetime, 0.0f, 1.0f) : 0.0f;
        return p.age >= lifetime;
    });
    // Fractions carry over: rate 20 at 0.016 s adds 0.32 a frame, so the fourth frame reaches
    // 1.28, emits one and keeps 0.28.
    emitDebt_ += std::max(rate, 0.0f) * seconds;
    // The debt is paid even when the buffer is full, so no backlog bursts out later.
    for (; emitDebt_ >= 1.0f; emitDebt_ -= 1.0f) Emit();
}

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::UIParticles) {
    using Effect = engine::UIParticles;
    type.Base<engine::Graphic>();
    type.Field("rate", &Effect::rate);
    type.Field("lifetime", &Effect::lifetime);
    type.Field("speed", &Effect::speed);
    type.Field("size", &Effect::size);
    type.Field("maxParticles", &Effect::maxParticles);
}
