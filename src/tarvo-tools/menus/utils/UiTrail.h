#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/CanvasGroup.h"

namespace TarvoTools::Menus::Utils {

/// Draws a world-space trail behind a moving UI element: each frame it places itself a fixed distance
/// along the main camera's ray through the element's screen position, and shortens the trail as the
/// element fades (a faded element leaves none).
class UiTrail : public engine::Behaviour {
public:
    /// After the frame's tweens have moved the element and before trails record their points.
    static constexpr int kExecutionOrder = -10;

    /// Shows the trail, starting afresh.
    void Show();
    /// Hides the trail; it starts afresh when shown again.
    void Hide();
    /// Drops the trail drawn so far, at the next frame.
    void ClearTrail() { clearTrail = true; }

    int executionOrder() const override { return kExecutionOrder; }
    void Awake() override;
    void LateUpdate() override;

    engine::Ref<engine::TrailRenderer> trailRenderer;
    /// The element followed (its world position is its screen position under a screen-space canvas).
    engine::Ref<engine::Transform> targetTransform;
    engine::Ref<engine::CanvasGroup> targetCanvasGroup;
    /// World units from the camera, along its ray through the element.
    float trailCameraDistance = 5;
    bool clearTrail = false;

private:
    void SetTrailActive(bool active);

    /// The renderer's trail time when this component was created.
    float trailTimeDefault = 0;
};

}  // namespace TarvoTools::Menus::Utils
