#pragma once
#include "engine/core/Ref.h"
#include "engine/render/Light.h"
#include "tarvo-tools/core/patterns/Singleton.h"

namespace Levels::RenderSettings {

/// Names the scene's main directional light for the render-setting presets, which turn it and set
/// its colour and intensity. A publisher singleton: the presets reach it through `LiveInstance()`.
/// It lives with the presets (below the game layer) while keeping the game's namespace.
class ManagedLight : public TarvoTools::Core::DesignPatterns::Singleton<ManagedLight> {
public:
    engine::Ref<engine::Light> light;

    /// The light, or nullptr when none is assigned (or it is gone): the presets then skip it.
    engine::Light* Light() const { return light.Get(); }
};

}  // namespace Levels::RenderSettings
