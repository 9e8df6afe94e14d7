#pragma once
#include <vector>

#include "engine/ui/Graphic.h"

namespace engine {

/// A polyline shape through `points` (local canvas units, relative to the pivot), `thickness`
/// wide. It catches pointers only if asked to, and then only near the line itself.
class Line : public Graphic {
public:
    Line() { raycastTarget = false; }

    std::vector<Vector2> points;
    float thickness = 2.0f;

    /// Within half the thickness of a segment (a single point counts as a dot).
    bool ContainsScreenPoint(Vector2 screenPoint) const override;
};

}  // namespace engine
