#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "gameplay-utils/RendererData.h"

namespace Utils {

/// Recolours a model as one: `SetColor` paints every listed spot (renderer, material, property) in
/// the same colour, for vehicle skins and tinted scenery.
class ColorableRenderer : public engine::Component {
public:
    std::vector<RendererData> rendererDatas;

    void SetColor(engine::Color color) const;
};

}  // namespace Utils
