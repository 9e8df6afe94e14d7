/*
 * Keeps an image's drawn fraction in range and registers its fields.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/content/TypeRegistry.h"

namespace engine {

// NaN compares false with both bounds, so clamp would let it through; 1.5 becomes 1.
void Image::SetFillAmount(float value) { fillAmount_ = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f); }

// A friend of `Image`, so it can name the private member for the registration below.
struct ImageFields {
    static constexpr auto fillAmount = &Image::fillAmount_;
};

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::Image) {
    type.Base<engine::Graphic>();
    type.Field("sprite", &engine::Image::sprite);
    type.Field("fillAmount", engine::ImageFields::fillAmount);
}
