#pragma once
#include "brisk/time/TimeScaleSetter.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"

namespace BriskTimes::TimeScaleSetters {

/// Runs a particle effect at its clock's scale: simulation speed = scale, start-speed multiplier =
/// the effect's own multiplier (re-read on every enable) × scale.
class ParticleTimeScaleSetter : public TimeScaleSetter {
public:
    engine::Ref<engine::ParticleSystem> particleEffect;

    /// Reads the effect's start-speed multiplier, then binds to the clock.
    void OnEnable() override;

protected:
    void OnTimeScaleChange(float scale) override;

private:
    float defaultStartSpeedMultiplier = 1.0f;
};

}  // namespace BriskTimes::TimeScaleSetters
