#pragma once
#include <string>

#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "tarvo-tools/render-settings/RenderSettingDataGroup.h"

namespace TarvoTools::RenderSettings {

/// The environment part of a preset: sky, ambient light, reflections and fog, the engine's global
/// render settings field for field. Every field is stored and applied whatever the modes say, so a
/// preset with fog off still carries its fog colour and range for a later one that turns it on.
/// Defaults are the engine's zero values.
class Environment : public RenderSettingDataGroup {
public:
    engine::Material skyboxMaterial;
    engine::AmbientMode ambientMode = engine::AmbientMode::Skybox;
    /// Ambient colour in flat mode, sky colour in trilight mode.
    engine::Color ambientSkyColor{0.0f, 0.0f, 0.0f, 1.0f};
    engine::Color ambientEquatorColor{0.0f, 0.0f, 0.0f, 1.0f};
    engine::Color ambientGroundColor{0.0f, 0.0f, 0.0f, 1.0f};
    /// Ambient brightness in skybox mode.
    float ambientIntensity = 0.0f;
    engine::DefaultReflectionMode defaultReflectionMode = engine::DefaultReflectionMode::Skybox;
    /// Name of the reflection cube map asset (custom mode).
    std::string customReflection;
    int defaultReflectionResolution = 0;
    float reflectionIntensity = 0.0f;
    int reflectionBounces = 0;
    bool fog = false;
    engine::Color fogColor{0.0f, 0.0f, 0.0f, 1.0f};
    engine::FogMode fogMode = engine::FogMode::Linear;
    float fogStartDistance = 0.0f;
    float fogEndDistance = 0.0f;
    float fogDensity = 0.0f;

    /// Copies all seventeen fields into `engine::RenderSettings::Current()`.
    void Apply() const override;
    /// The reverse copy: takes all seventeen fields from the lighting in force now (an editing aid
    /// for designers who tuned a scene by hand).
    void FillFromCurrent();
};

}  // namespace TarvoTools::RenderSettings
