/*
 * Looks up and changes a material's colours by name, and registers the material and its colour
 * entries for content. Reads and writes share one linear search over a small vector.
 */
#include "engine/render/Material.h"

#include <algorithm>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

/// The property called `name` in `colors` (const or not), or nullptr.
template <class Properties>
auto* FindProperty(Properties& colors, std::string_view name) {
    // The first match wins if a name occurs twice. The pointer returned goes stale once `colors`
    // grows.
    const auto found =
        std::find_if(colors.begin(), colors.end(), [&](const auto& property) { return property.name == name; });
    return found == colors.end() ? nullptr : &*found;
}

}  // namespace

bool Material::HasColor(std::string_view propertyName) const { return FindProperty(colors, propertyName) != nullptr; }

void Material::SetColor(std::string_view propertyName, Color value) {
    // Overwriting in place keeps the entry's position and adds no second entry for the name.
    if (ColorProperty* property = FindProperty(colors, propertyName)) {
        property->value = value;
        return;
    }
    colors.push_back({std::string(propertyName), value});
}

Color Material::GetColor(std::string_view propertyName) const {
    if (const ColorProperty* property = FindProperty(colors, propertyName)) return property->value;
    // Logged on every failed read, so call `HasColor` first when the property is optional.
    Log::Error(Log::Format("Material \"{0}\" has no colour property \"{1}\"", name, propertyName));
    return Color::clear();
}

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::Material::ColorProperty) {
    type.Field("name", &engine::Material::ColorProperty::name);
    type.Field("value", &engine::Material::ColorProperty::value);
}

ENGINE_REGISTER_TYPE(engine::Material) {
    type.Field("name", &engine::Material::name);
    type.Field("colors", &engine::Material::colors);
}
