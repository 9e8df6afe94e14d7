#pragma once
#include <span>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"

namespace engine {

class Canvas;
class Graphic;

/// Finds the graphics of its canvas under a screen point. Only active raycast targets count, and
/// none under a canvas group that lets pointers through.
class GraphicRaycaster : public Behaviour {
public:
    /// The topmost graphic under `screenPoint` (the last drawn: later siblings and children draw
    /// over earlier ones), or nullptr. Walks the canvas from the top down and stops at the first hit;
    /// allocates nothing.
    Graphic* RaycastTopmost(Vector2 screenPoint);
    /// The canvas on the same object, or nullptr.
    Canvas* canvas() const;
    /// The raycasters active now, in the order they were enabled.
    static std::span<GraphicRaycaster* const> active();

    void OnEnable() override;
    void OnDisable() override;
    /// Makes its place in the list of active raycasters.
    void PrepareWake() override;
};

}  // namespace engine
