/*
 * Scales a particle effect from a base multiplier captured on enable, so the capture has to
 * precede the binding to the clock.
 */
#include "brisk/time/setters/ParticleTimeScaleSetter.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"

ENGINE_REGISTER_TYPE(BriskTimes::TimeScaleSetters::ParticleTimeScaleSetter) {
    type.Base<BriskTimes::TimeScaleSetter>();
    type.Field("particleEffect", &BriskTimes::TimeScaleSetters::ParticleTimeScaleSetter::particleEffect);
}

namespace BriskTimes::TimeScaleSetters {

void ParticleTimeScaleSetter::OnEnable() {
    // A missing effect is reported when a scale is applied to it.
    if (engine::ParticleSystem* system = particleEffect.Get()) defaultStartSpeedMultiplier = system->startSpeedMultiplier;
    // Comes last because binding applies the clock's scale at once, which already uses the
    // captured base.
    TimeScaleSetter::OnEnable();
}

void ParticleTimeScaleSetter::OnTimeScaleChange(float scale) {
    engine::ParticleSystem* system = particleEffect.Get();
    if (!system) {
        engine::Log::Error(engine::Log::Format("ParticleTimeScaleSetter on \"{0}\": particleEffect is not set", name()));
        return;
    }
    system->simulationSpeed = scale;
    // Starts from the stored base so that changes do not compound: base 2 at scale 0.5 gives 1,
    // and back at scale 1 gives 2.
    system->startSpeedMultiplier = defaultStartSpeedMultiplier * scale;
}

}  // namespace BriskTimes::TimeScaleSetters
