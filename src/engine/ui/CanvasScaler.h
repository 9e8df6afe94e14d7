#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"

namespace engine {

/// Scales a canvas so that a layout made for `referenceResolution` fits any screen: the factor
/// blends, on a logarithmic scale, between matching the width (0) and matching the height (1).
class CanvasScaler : public Behaviour {
public:
    Vector2 referenceResolution{1080.0f, 1920.0f};
    /// 0 keeps the reference width on screen, 1 the reference height; values between blend.
    float matchWidthOrHeight = 0.0f;

    /// The factor for a screen of `screenSize` pixels; 1 (with an error naming the object) when the
    /// reference resolution is not positive.
    float ScaleFactor(Vector2 screenSize) const;
};

}  // namespace engine
