#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {

/// Something visible on a canvas: a coloured rectangle the size of its rect transform. The
/// raycaster asks graphics with `raycastTarget` set whether a screen point falls on them.
class Graphic : public Behaviour {
public:
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    bool raycastTarget = true;

    /// Whether `screenPoint` (pixels) falls on the graphic (by default its whole rectangle),
    /// rotation and scale included.
    virtual bool ContainsScreenPoint(Vector2 screenPoint) const;
    /// The colour the renderer draws: `color` with the alpha of the canvas groups above applied.
    Color drawnColor() const;

protected:
    /// `screenPoint` in the rect transform's local space; false when there is no rect transform.
    bool ToLocal(Vector2 screenPoint, Vector2& local) const;
};

}  // namespace engine
