/*
 * Draws a random point around the rectangle's x and y; x = 10 with width 4 gives 8 to 12.
 */
#include "tarvo-tools/core/extensions/RectX.h"

#include "engine/core/Random.h"

namespace TarvoTools::Core::Extensions {

engine::Vector2 RectX::GetRandomPosition(const engine::Rect& rect) {
    const float dx = engine::Random::Range(-rect.width / 2.0f, rect.width / 2.0f);
    const float dy = engine::Random::Range(-rect.height / 2.0f, rect.height / 2.0f);
    return {rect.x + dx, rect.y + dy};
}

}  // namespace TarvoTools::Core::Extensions
