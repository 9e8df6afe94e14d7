#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"

namespace engine {

/// The root of a screen-space UI tree. It keeps its rect transform covering the whole screen (in
/// canvas units: pixels divided by the scale factor of a `CanvasScaler` on the same object), so that
/// world positions under it are screen pixels. Canvases with a higher `sortingOrder` draw, and take
/// pointers, on top of lower ones.
class Canvas : public Behaviour {
public:
    int sortingOrder = 0;

    /// Screen pixels per canvas unit.
    float scaleFactor() const { return scaleFactor_; }
    /// Fits the canvas to the current screen now (it also does so each frame the screen changes).
    void RefreshLayout();

    /// Runs before the event system, so that pointers meet this frame's layout.
    int executionOrder() const override { return -200; }
    void OnEnable() override;
    void Update() override;

private:
    float scaleFactor_ = 1.0f;
    Vector2 laidOutFor_{-1.0f, -1.0f};
};

}  // namespace engine
