#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/vcam/BlendDefinition.h"
#include "engine/vcam/CameraSwitcher.h"

namespace engine::vcam {

/// Drives the real camera on its own object from the virtual cameras. Every frame, after the other
/// components' `LateUpdate` (its execution order is `kExecutionOrder`), it takes the top-level virtual
/// camera of highest priority, blends into it by `defaultBlend` when it differs from the one shown,
/// and writes the result into the object's transform and the camera's lens. Time runs unscaled unless
/// `ignoreTimeScale` is off, so switches play while the game is paused.
///
/// After placing the camera it calls the listeners added with `AddCameraUpdatedListener`, in the order
/// they were added: work that must see the final pose of the frame (camera shakes) goes there.
class Brain : public Behaviour {
public:
    static constexpr int kExecutionOrder = 100;

    /// The blend used for the next switch between top-level cameras.
    BlendDefinition defaultBlend;
    bool ignoreTimeScale = true;

    /// The engine camera on the same object, or nullptr.
    Camera* OutputCamera() const;
    /// The virtual camera shown (or blended into), or nullptr before the first.
    VirtualCameraBase* ActiveVirtualCamera() const { return switcher_.live(); }
    /// The blend between top-level cameras running now, or nullptr. Its time and duration may be
    /// changed; the blend goes on from there.
    Blend* ActiveBlend() { return switcher_.activeBlend(); }
    bool IsBlending() const { return switcher_.activeBlend() != nullptr; }
    /// The state applied last.
    const CameraState& CurrentCameraState() const { return switcher_.output(); }

    /// Adds a call made each frame once the camera is placed; returns its id for removal.
    int AddCameraUpdatedListener(std::function<void()> listener);
    void RemoveCameraUpdatedListener(int id);

    int executionOrder() const override { return kExecutionOrder; }
    void Awake() override;
    void LateUpdate() override;

private:
    CameraSwitcher switcher_;
    mutable Ref<Camera> camera_;
    std::vector<std::pair<int, std::function<void()>>> listeners_;
    int nextListenerId_ = 1;
};

}  // namespace engine::vcam
