#pragma once
#include "engine/ui/Graphic.h"

namespace engine {

/// A rectangle shape filling its rect transform, with rounded corners and, optionally, only an
/// outline of `borderWidth` canvas units (0 fills it).
class Rectangle : public Graphic {
public:
    float cornerRadius = 0.0f;
    float borderWidth = 0.0f;
};

}  // namespace engine
