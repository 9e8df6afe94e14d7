/*
 * Reaches one colour property on one material of a renderer. SetColor and GetColor both go through
 * Material(), which checks the renderer and the index and logs what is wrong, so on failure the
 * setter changes nothing and the getter falls back to a clear colour.
 */
#include "gameplay-utils/RendererData.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace Utils {

engine::Material* RendererData::Material() const {
    engine::Renderer* renderer = Renderer.Get();
    if (!renderer) {
        engine::Log::Error(engine::Log::Format("RendererData \"{0}\": no renderer", VariableName));
        return nullptr;
    }
    // With two materials, indices 0 and 1 pass, while -1 and 2 are logged and refused.
    if (MaterialIndex < 0 || static_cast<std::size_t>(MaterialIndex) >= renderer->materials.size()) {
        engine::Log::Error(
            engine::Log::Format("RendererData \"{0}\": renderer on \"{1}\" has no material {2} (it has {3})",
                                VariableName, renderer->name(), MaterialIndex, renderer->materials.size()));
        return nullptr;
    }
    // This points into the renderer's own list, so use it at once and don't keep it across changes
    // to that list.
    return &renderer->materials[static_cast<std::size_t>(MaterialIndex)];
}

void RendererData::SetColor(engine::Color value) const {
    if (engine::Material* material = Material()) material->SetColor(VariableName, value);
}

engine::Color RendererData::GetColor() const {
    const engine::Material* material = Material();
    return material ? material->GetColor(VariableName) : engine::Color::clear();
}

}  // namespace Utils

ENGINE_REGISTER_TYPE(Utils::RendererData) {
    type.Field("Renderer", &Utils::RendererData::Renderer);
    type.Field("MaterialIndex", &Utils::RendererData::MaterialIndex);
    type.Field("VariableName", &Utils::RendererData::VariableName);
}
