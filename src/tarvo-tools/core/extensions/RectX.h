#pragma once
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace TarvoTools::Core::Extensions {

/// Rectangle helpers.
class RectX {
public:
    /// The rectangle's position (its minimum corner) plus a uniform offset in
    /// [−width/2, width/2] × [−height/2, height/2].
    static engine::Vector2 GetRandomPosition(const engine::Rect& rect);
};

}  // namespace TarvoTools::Core::Extensions
