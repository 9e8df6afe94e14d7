/*
 * Makes a virtual camera known to the camera manager and switches it on and off. `Awake` finds the
 * virtual camera, registers with the manager, sets the starting state and may request a switch to
 * itself; `OnDestroy` unregisters. The `Transition` and `TransitionBySpeed` overloads forward to
 * the manager with this camera as the target, and without a manager they do nothing, so the
 * callback is never called.
 */
#include "tarvo-tools/camera/ManagedCamera.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/SceneObject.h"
#include "tarvo-tools/camera/CameraManager.h"

namespace TarvoTools::CameraManager {

// `activate` remembers the state, so repeated calls run `OnActivate` once. `awake` forces the work
// through even if the flag is already set. The hook runs before the object is switched on.
void ManagedCamera::Activate(bool awake) {
    if (!activate || awake) {
        OnActivate();
        sceneObject().SetActive(true);
    }
    activate = true;
}

void ManagedCamera::Deactivate() {
    if (activate) {
        OnDeactivate();
        // With `stayActivate` the object stays on but the flag still drops, so the next `Activate`
        // runs `OnActivate` again.
        if (!stayActivate) sceneObject().SetActive(false);
    }
    activate = false;
}

// A virtual camera already assigned in content is kept; the lookup only fills an empty reference.
void ManagedCamera::Wire() {
    if (!virtualCameraBase) virtualCameraBase = GetComponent<engine::vcam::VirtualCameraBase>();
}

void ManagedCamera::Awake() {
    Wire();
    if (CameraManager* manager = CameraManager::Instance()) manager->AddManagedCamera(this);
    // `Activate` is forced because the flag may not match the object yet; `Deactivate` acts only
    // if the flag is set.
    if (stayActivate)
        Activate(true);
    else
        Deactivate();
    if (engine::vcam::VirtualCameraBase* camera = VirtualCameraBase()) camera->priority = -1;
    // Comes last, so the switch starts with the camera registered and nothing here overwrites what
    // it changes, such as the priority set above.
    if (setCurrentAtAwake) Transition();
}

void ManagedCamera::OnDestroy() {
    if (CameraManager* manager = CameraManager::LiveInstance()) manager->RemoveManagedCamera(this);
}

void ManagedCamera::Transition(Callback callback) {
    CameraManager* manager = CameraManager::Instance();
    if (!manager) return;
    // The camera's own default wins over the manager's. If both are null, the manager logs an
    // error and plays a default-constructed transition.
    const TarvoTools::CameraManager::Transition* transition = defaultTransition ? defaultTransition : manager->defaultTransition;
    manager->Transition(this, transition, std::move(callback));
}

void ManagedCamera::Transition(const TarvoTools::CameraManager::Transition* transition, Callback callback) {
    if (CameraManager* manager = CameraManager::Instance()) manager->Transition(this, transition, std::move(callback));
}

// No style is given, so the manager uses `EaseInOut`.
void ManagedCamera::Transition(float duration, Callback callback) {
    if (CameraManager* manager = CameraManager::Instance()) manager->Transition(this, duration, std::move(callback));
}

void ManagedCamera::Transition(float duration, BlendStyle style, Callback callback) {
    if (CameraManager* manager = CameraManager::Instance())
        manager->Transition(this, duration, style, std::move(callback));
}

void ManagedCamera::Transition(float duration, const engine::AnimationCurve& curve, Callback callback) {
    if (CameraManager* manager = CameraManager::Instance())
        manager->Transition(this, duration, curve, std::move(callback));
}

// The speed overloads leave the duration to the manager, which measures the distance at the time
// of the call; without `maxDuration` it is not capped.
void ManagedCamera::TransitionBySpeed(float speed, Callback callback) {
    if (CameraManager* manager = CameraManager::Instance()) manager->TransitionBySpeed(this, speed, std::move(callback));
}

void ManagedCamera::TransitionBySpeed(float speed, float maxDuration, Callback callback) {
    if (CameraManager* manager = CameraManager::Instance())
        manager->TransitionBySpeed(this, speed, maxDuration, std::move(callback));
}

void ManagedCamera::TransitionBySpeed(float speed, BlendStyle style, Callback callback) {
    if (CameraManager* manager = CameraManager::Instance())
        manager->TransitionBySpeed(this, speed, style, std::move(callback));
}

void ManagedCamera::TransitionBySpeed(float speed, float maxDuration, BlendStyle style, Callback callback) {
    if (CameraManager* manager = CameraManager::Instance())
        manager->TransitionBySpeed(this, speed, maxDuration, style, std::move(callback));
}

void ManagedCamera::TransitionBySpeed(float speed, const engine::AnimationCurve& curve, Callback callback) {
    if (CameraManager* manager = CameraManager::Instance())
        manager->TransitionBySpeed(this, speed, curve, std::move(callback));
}

void ManagedCamera::TransitionBySpeed(float speed, float maxDuration, const engine::AnimationCurve& curve,
                                      Callback callback) {
    if (CameraManager* manager = CameraManager::Instance())
        manager->TransitionBySpeed(this, speed, maxDuration, curve, std::move(callback));
}

}  // namespace TarvoTools::CameraManager

// `activate` is not among the fields: it is run-time state that `Awake` brings in line with
// `stayActivate`.
ENGINE_REGISTER_TYPE(TarvoTools::CameraManager::ManagedCamera) {
    using TarvoTools::CameraManager::ManagedCamera;
    type.Base<engine::Behaviour>();
    type.Field("defaultTransition", &ManagedCamera::defaultTransition);
    type.Field("stayActivate", &ManagedCamera::stayActivate);
    type.Field("setCurrentAtAwake", &ManagedCamera::setCurrentAtAwake);
    type.Field("virtualCameraBase", &ManagedCamera::virtualCameraBase);
}
