#pragma once
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/vcam/BlendStyle.h"
#include "engine/vcam/VirtualCameraBase.h"
#include "tarvo-tools/camera/Transition.h"

namespace TarvoTools::CameraManager {

/// Update-order number of managed cameras: after the components of the default order.
inline constexpr int ManagedCameraExecutionOrder = 90;

/// A virtual camera that takes part in the camera manager's switches. It registers with the manager
/// when created (and leaves it when destroyed), starts inactive at priority −1 unless told to become
/// current at once, and is switched to with the `Transition` forms, which forward to the manager.
/// An inactive camera's scene object is disabled unless `stayActivate` keeps it on.
class ManagedCamera : public engine::Behaviour {
public:
    using Callback = std::function<void()>;
    using BlendStyle = engine::vcam::BlendStyle;

    /// The transition of `Transition(callback)`; the manager's default when empty.
    const TarvoTools::CameraManager::Transition* defaultTransition = nullptr;
    /// Whether the camera counts as active.
    bool activate = true;
    /// Keep the scene object enabled while the camera is inactive.
    bool stayActivate = false;
    /// Switch to this camera as soon as it is created.
    bool setCurrentAtAwake = false;
    /// The virtual camera on the same object; filled from it when the content leaves it empty.
    engine::Ref<engine::vcam::VirtualCameraBase> virtualCameraBase;

    engine::vcam::VirtualCameraBase* VirtualCameraBase() const { return virtualCameraBase.Get(); }

    /// Marks the camera active, first enabling its object and calling `OnActivate` when it was not
    /// active (or always, with `awake`).
    void Activate(bool awake);
    /// Marks the camera inactive, first calling `OnDeactivate` and (unless `stayActivate`) disabling
    /// its object when it was active.
    void Deactivate();

    /// Switches to this camera by its default transition (or the manager's).
    void Transition(Callback callback = {});
    void Transition(const TarvoTools::CameraManager::Transition* transition, Callback callback = {});
    void Transition(float duration, Callback callback = {});
    void Transition(float duration, BlendStyle style, Callback callback = {});
    void Transition(float duration, const engine::AnimationCurve& curve, Callback callback = {});
    /// Switches with a blend as long as the distance from the real camera divided by `speed`,
    /// at most `maxDuration`.
    void TransitionBySpeed(float speed, Callback callback = {});
    void TransitionBySpeed(float speed, float maxDuration, Callback callback = {});
    void TransitionBySpeed(float speed, BlendStyle style, Callback callback = {});
    void TransitionBySpeed(float speed, float maxDuration, BlendStyle style, Callback callback = {});
    void TransitionBySpeed(float speed, const engine::AnimationCurve& curve, Callback callback = {});
    void TransitionBySpeed(float speed, float maxDuration, const engine::AnimationCurve& curve, Callback callback = {});

    int executionOrder() const override { return ManagedCameraExecutionOrder; }
    /// Creation handler: wiring, registration, the starting state.
    void Awake() override;
    void OnDestroy() override;

protected:
    /// Called when the camera becomes active, before its object is enabled.
    virtual void OnActivate() {}
    /// Called when the camera becomes inactive, before its object is disabled.
    virtual void OnDeactivate() {}
    /// Fills `virtualCameraBase` from the virtual camera on the same object when it is empty.
    virtual void Wire();
};

}  // namespace TarvoTools::CameraManager
