#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace Utils {

/// One colourable spot of a model: the colour property `VariableName` of material number
/// `MaterialIndex` of `Renderer` (that renderer's own material instance).
struct RendererData {
    engine::Ref<engine::Renderer> Renderer;
    std::int32_t MaterialIndex = 0;
    std::string VariableName;

    /// The material named by the entry; nullptr, reported, when the renderer is gone or has no such
    /// material.
    engine::Material* Material() const;
    void SetColor(engine::Color value) const;
    /// The current colour; transparent black, reported, when the material cannot be reached.
    engine::Color GetColor() const;
};

}  // namespace Utils
