/*
 * Loads one particle system from scene JSON and checks its state straight after loading, with no
 * frame run. The loaded fields have to be in place before the component awakens, because awakening
 * sizes the particle buffer and plays the first burst.
 */
#include "../content/ContentTestSupport.h"
#include "engine/render/ParticleSystem.h"

namespace engine::contenttest {
namespace {

using ParticleSystemContent = ContentTest;

TEST_F(ParticleSystemContent, FieldsAreInPlaceBeforeTheSystemAwakensAndPlays) {
    LoadClean(R"([{"id": "fx", "name": "Sparks", "transform": {"position": [0, 2, 0]}, "components": [
        {"type": "engine::ParticleSystem", "maxParticles": 10, "burstCount": 12, "rateOverTime": 0,
         "shape": "Sphere", "shapeRadius": 0.5, "startColor": "#FF0000", "startSpeedMultiplier": 0.5,
         "looping": false, "duration": 1}]}])");
    const ParticleSystem* system = Find<ParticleSystem>("Sparks");
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->shape, ParticleShape::Sphere);
    EXPECT_FLOAT_EQ(system->startSpeedMultiplier, 0.5f);
    EXPECT_FALSE(system->looping);
    EXPECT_EQ(system->capacity(), 10u) << "the buffer was sized from the loaded maxParticles";
    EXPECT_TRUE(system->isPlaying()) << "played on awake";
    // The burst of 12 is cut to the 10 slots of the buffer.
    ASSERT_EQ(system->particleCount(), 10u);
    for (const Particle& particle : system->particles()) {
        EXPECT_EQ(particle.color, Color::red());
        EXPECT_LE(Vector3::Distance(particle.position, Vector3(0.0f, 2.0f, 0.0f)), 0.5f + 1e-4f);
        // 2.5 is the start speed of 5, which the JSON leaves unset, times the multiplier 0.5.
        EXPECT_NEAR(particle.velocity.magnitude(), 2.5f, 1e-4f);
    }
}

}  // namespace
}  // namespace engine::contenttest
