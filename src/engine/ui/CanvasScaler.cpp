/*
 * Works out the scale for a screen size from the reference resolution, averaging the width and
 * height ratios as powers of two.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"

namespace engine {

float CanvasScaler::ScaleFactor(Vector2 screenSize) const {
    // Written as a negated "greater than" so that NaN is refused along with zero and negative
    // values.
    if (!(referenceResolution.x > 0.0f) || !(referenceResolution.y > 0.0f)) {
        Log::Error(Log::Format("CanvasScaler on \"{0}\": reference resolution must be positive, not {1} x {2}; using scale 1",
                               name(), referenceResolution.x, referenceResolution.y));
        return 1.0f;
    }
    // A screen without area would put the logarithm at minus infinity.
    if (!(screenSize.x > 0.0f) || !(screenSize.y > 0.0f)) return 1.0f;
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float logWidth = std::log2(screenSize.x / referenceResolution.x);
    const float logHeight = std::log2(screenSize.y / referenceResolution.y);
    // With reference 1080 x 1920, screen 2160 x 1920 and match 0.5, the logs are 1 and 0, the
    // blend is 0.5 and the factor about 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::CanvasScaler) {
    type.Base<engine::Behaviour>();
    type.Field("referenceResolution", &engine::CanvasScaler::referenceResolution);
    type.Field("matchWidthOrHeight", &engine::CanvasScaler::matchWidthOrHeight);
}
