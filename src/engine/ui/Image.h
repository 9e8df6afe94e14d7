#pragma once
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

/// A sprite on a canvas, optionally drawn only in part (`fillAmount`, for progress bars and timers).
class Image : public Graphic {
public:
    /// Name of the sprite asset; empty draws a plain coloured rectangle.
    std::string sprite;

    float fillAmount() const { return fillAmount_; }
    /// Sets the drawn fraction, kept within [0, 1].
    void SetFillAmount(float value);

private:
    friend struct ImageFields;
    float fillAmount_ = 1.0f;
};

}  // namespace engine
