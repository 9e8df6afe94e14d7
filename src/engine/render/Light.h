#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

namespace engine {

/// How a light shines: along its object's forward axis from infinitely far (the sun), or in every
/// direction from its object's position, fading out at `range`.
enum class LightType { Directional = 1, Point = 2 };

/// A light of the scene. Its direction is its transform's forward axis; scenes usually have one
/// directional main light that the render-setting presets turn and tint.
class Light : public Behaviour {
public:
    /// (Not `type`: that key names the component's own type in content.)
    LightType lightType = LightType::Directional;
    Color color = Color::white();
    /// Brightness multiplier of `color`.
    float intensity = 1.0f;
    /// Reach of a point light in world units.
    float range = 10.0f;

    /// Joins and leaves `EnabledList<Light>`, which the graphics back-end reads.
    void OnEnable() override;
    void OnDisable() override;
    /// Makes its place in the list of enabled lights.
    void PrepareWake() override;
};

}  // namespace engine
