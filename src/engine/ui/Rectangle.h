#pragma once
#include "engine/ui/Graphic.h"

namespace engine {

/// A rectangle shape filling its rect transform, with rounded corners: filled with `color` (the
/// graphic's colour), and outlined `borderWidth` canvas units wide in `outlineColor` when the width is
/// above 0. A fill of alpha 0 leaves only the outline.
class Rectangle : public Graphic {
public:
    float cornerRadius = 0.0f;
    float borderWidth = 0.0f;
    Color outlineColor{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace engine
