/*
 * Moves a set of environment settings between an Environment object and the engine's current
 * render settings. Apply writes the stored values to the engine and FillFromCurrent reads them
 * back, both through one copy template, so the two directions cannot drift apart. The registration
 * at the end lists the same fields by name.
 */
#include "tarvo-tools/render-settings/Environment.h"

#include "engine/content/TypeRegistry.h"

namespace TarvoTools::RenderSettings {
namespace {

/// The one list of the environment fields, used in both directions.
template <class From, class To>
void CopyEnvironment(const From& from, To& to) {
    // The source and target types are unrelated and are matched by member name alone, so each
    // field here must exist in both with types that can be assigned either way. A field left out
    // of this list is neither applied nor captured.
    to.skyboxMaterial = from.skyboxMaterial;
    to.ambientMode = from.ambientMode;
    to.ambientSkyColor = from.ambientSkyColor;
    to.ambientEquatorColor = from.ambientEquatorColor;
    to.ambientGroundColor = from.ambientGroundColor;
    to.ambientIntensity = from.ambientIntensity;
    to.defaultReflectionMode = from.defaultReflectionMode;
    to.customReflection = from.customReflection;
    to.defaultReflectionResolution = from.defaultReflectionResolution;
    to.reflectionIntensity = from.reflectionIntensity;
    to.reflectionBounces = from.reflectionBounces;
    to.fog = from.fog;
    to.fogColor = from.fogColor;
    to.fogMode = from.fogMode;
    to.fogStartDistance = from.fogStartDistance;
    to.fogEndDistance = from.fogEndDistance;
    to.fogDensity = from.fogDensity;
}

}  // namespace

// Overwrites every listed setting, including those that the chosen modes may not use, such as the
// fog distances while fog is off.
void Environment::Apply() const { CopyEnvironment(*this, engine::RenderSettings::Current()); }

// Replaces all listed values held here; nothing is merged with what was stored before.
void Environment::FillFromCurrent() { CopyEnvironment(engine::RenderSettings::Current(), *this); }

}  // namespace TarvoTools::RenderSettings

ENGINE_REGISTER_TYPE(TarvoTools::RenderSettings::Environment) {
    using TarvoTools::RenderSettings::Environment;
    type.Field("skyboxMaterial", &Environment::skyboxMaterial);
    // Enum fields are registered with a table of names, so a new mode has to be added to its table
    // to be selectable by name.
    type.Enum("ambientMode", &Environment::ambientMode,
              {{"Skybox", engine::AmbientMode::Skybox},
               {"Trilight", engine::AmbientMode::Trilight},
               {"Flat", engine::AmbientMode::Flat},
               {"Custom", engine::AmbientMode::Custom}});
    type.Field("ambientSkyColor", &Environment::ambientSkyColor);
    type.Field("ambientEquatorColor", &Environment::ambientEquatorColor);
    type.Field("ambientGroundColor", &Environment::ambientGroundColor);
    type.Field("ambientIntensity", &Environment::ambientIntensity);
    type.Enum("defaultReflectionMode", &Environment::defaultReflectionMode,
              {{"Skybox", engine::DefaultReflectionMode::Skybox}, {"Custom", engine::DefaultReflectionMode::Custom}});
    type.Field("customReflection", &Environment::customReflection);
    type.Field("defaultReflectionResolution", &Environment::defaultReflectionResolution);
    type.Field("reflectionIntensity", &Environment::reflectionIntensity);
    type.Field("reflectionBounces", &Environment::reflectionBounces);
    type.Field("fog", &Environment::fog);
    type.Field("fogColor", &Environment::fogColor);
    type.Enum("fogMode", &Environment::fogMode,
              {{"Linear", engine::FogMode::Linear},
               {"Exponential", engine::FogMode::Exponential},
               {"ExponentialSquared", engine::FogMode::ExponentialSquared}});
    type.Field("fogStartDistance", &Environment::fogStartDistance);
    type.Field("fogEndDistance", &Environment::fogEndDistance);
    type.Field("fogDensity", &Environment::fogDensity);
}
