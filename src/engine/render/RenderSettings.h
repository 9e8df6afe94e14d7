#pragma once
#include <string>

#include "engine/math/Color.h"
#include "engine/render/Material.h"

namespace engine {

/// Where the ambient light of the scene comes from.
enum class AmbientMode { Skybox = 0, Trilight = 1, Flat = 3, Custom = 4 };
/// Where the default reflection comes from.
enum class DefaultReflectionMode { Skybox = 0, Custom = 1 };
/// How fog thickens with distance.
enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

/// The global environment every camera draws with: sky, ambient light, reflections and fog. One
/// value for the whole run; render-setting presets overwrite it, and nothing restores it when the
/// scene that set it goes away. The defaults are the engine's zero values, fog off.
struct RenderSettings {
    /// Sky material; its "_Color" (or "_SkyTint") is the clear colour of cameras that clear to the sky.
    Material skyboxMaterial;
    AmbientMode ambientMode = AmbientMode::Skybox;
    /// Ambient colour in flat mode, sky colour in trilight mode.
    Color ambientSkyColor{0.0f, 0.0f, 0.0f, 1.0f};
    Color ambientEquatorColor{0.0f, 0.0f, 0.0f, 1.0f};
    Color ambientGroundColor{0.0f, 0.0f, 0.0f, 1.0f};
    /// Ambient brightness in skybox mode.
    float ambientIntensity = 0.0f;
    DefaultReflectionMode defaultReflectionMode = DefaultReflectionMode::Skybox;
    /// Name of the reflection cube map asset (custom mode).
    std::string customReflection;
    int defaultReflectionResolution = 0;
    float reflectionIntensity = 0.0f;
    int reflectionBounces = 0;
    bool fog = false;
    Color fogColor{0.0f, 0.0f, 0.0f, 1.0f};
    FogMode fogMode = FogMode::Linear;
    float fogStartDistance = 0.0f;
    float fogEndDistance = 0.0f;
    float fogDensity = 0.0f;

    /// The settings in force now (renderers read them every frame).
    static RenderSettings& Current();
};

}  // namespace engine
