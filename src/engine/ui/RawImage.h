#pragma once
#include <string>

#include "engine/math/Vector4.h"
#include "engine/ui/Graphic.h"

namespace engine {

/// A texture drawn as is on a canvas (render targets, photos), with the part of it to show.
class RawImage : public Graphic {
public:
    /// Name of the texture asset or render target.
    std::string texture;
    /// Shown texture region as (x, y, width, height) in texture coordinates.
    Vector4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace engine
