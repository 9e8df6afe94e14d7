#pragma once
#include <span>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"

namespace engine {

/// The root of a screen-space UI tree. It keeps its rect transform covering the whole screen (in
/// canvas units: pixels divided by the scale factor of a `CanvasScaler` on the same object), so that
/// world positions under it are screen pixels. Canvases with a higher `sortingOrder` draw, and take
/// pointers, on top of lower ones. A canvas in the world instead keeps the rect the content gives
/// it, in world units, and is drawn through the main camera (smileys over vehicles).
class Canvas : public Behaviour {
public:
    /// Where a canvas is drawn.
    enum class RenderMode {
        /// Over the screen, covering it (menus).
        ScreenSpaceOverlay,
        /// In the world, through the main camera (smileys over vehicles).
        WorldSpace,
    };

    int sortingOrder = 0;
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;

    bool worldSpace() const { return renderMode == RenderMode::WorldSpace; }

    /// Screen pixels per canvas unit.
    float scaleFactor() const { return scaleFactor_; }
    /// Fits the canvas to the current screen now (it also does so each frame the screen changes).
    void RefreshLayout();

    /// The canvases enabled on active objects, in the order they were enabled.
    static std::span<Canvas* const> enabledCanvases();

    /// Runs before the event system, so that pointers meet this frame's layout.
    int executionOrder() const override { return -200; }
    void OnEnable() override;
    void OnDisable() override;
    /// Makes its place in the list of enabled canvases.
    void PrepareWake() override;
    void Update() override;

private:
    float scaleFactor_ = 1.0f;
    Vector2 laidOutFor_{-1.0f, -1.0f};
};

}  // namespace engine
