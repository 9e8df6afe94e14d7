/*
 * Hands the colour to the RendererData entries one by one in list order; an empty list makes
 * SetColor do nothing.
 */
#include "gameplay-utils/ColorableRenderer.h"

#include "engine/content/TypeRegistry.h"

namespace Utils {

void ColorableRenderer::SetColor(engine::Color color) const {
    for (const RendererData& data : rendererDatas) data.SetColor(color);
}

}  // namespace Utils

ENGINE_REGISTER_TYPE(Utils::ColorableRenderer) {
    type.Base<engine::Component>();
    type.Field("rendererDatas", &Utils::ColorableRenderer::rendererDatas);
}
