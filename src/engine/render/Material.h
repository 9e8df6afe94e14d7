#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

/// How a surface is drawn: a shader's named colour inputs ("_Color", "_EmissionColor" …). A material
/// is a value: every `Renderer` holds its own instances in `materials`, so recolouring one object
/// never changes another that was made from the same content.
class Material {
public:
    /// One named colour input of the material.
    struct ColorProperty {
        std::string name;
        Color value = Color::white();
    };

    /// Designer label, used in messages.
    std::string name;
    /// The colour inputs, in the order they were first set.
    std::vector<ColorProperty> colors;

    /// Sets the colour called `propertyName`, adding the property when the material lacks it.
    void SetColor(std::string_view propertyName, Color value);
    /// The colour called `propertyName`; a property the material lacks is reported and reads as
    /// transparent black.
    Color GetColor(std::string_view propertyName) const;
    bool HasColor(std::string_view propertyName) const;
};

}  // namespace engine
