#pragma once
#include <functional>
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/vcam/Brain.h"
#include "tarvo-tools/camera/ManagedCamera.h"
#include "tarvo-tools/camera/Shake.h"
#include "tarvo-tools/camera/Transition.h"
#include "tarvo-tools/core/patterns/Singleton.h"

namespace TarvoTools::CameraManager {

/// The scene singleton on the real camera's object (which also carries the engine camera and the
/// brain): it knows the managed cameras and the current one, switches between them with timed
/// transitions that call back when the blend is over, and applies camera shakes to the view once the
/// brain has placed the camera each frame.
class CameraManager : public Core::DesignPatterns::Singleton<CameraManager> {
public:
    using Callback = std::function<void()>;
    using BlendStyle = engine::vcam::BlendStyle;
    static constexpr float kNoMaxDuration = std::numeric_limits<float>::infinity();

    /// The engine camera and the brain on this object (found there when the content leaves them empty).
    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::vcam::Brain> brain;
    /// The transition of cameras without one of their own.
    const TarvoTools::CameraManager::Transition* defaultTransition = nullptr;
    /// The transition playing, or the last one played.
    std::unique_ptr<TarvoTools::CameraManager::Transition> currentTransition;
    /// `currentTransition` was made by `MakeTransition` (no template's copy, no curve of its own).
    bool currentTransitionMadeByStyle = false;
    engine::Ref<TarvoTools::CameraManager::ManagedCamera> currentManagedCamera;
    /// Registered cameras, in registration order.
    std::vector<engine::Ref<TarvoTools::CameraManager::ManagedCamera>> managedCameras;
    /// Shakes a manager keeps ready at its start, so that playing one allocates nothing.
    static constexpr std::size_t kKeptShakes = 8;
    static constexpr std::size_t kKeptShakeNameRoom = 64;
    /// Playing shakes in start order, shared by the whole application (they outlive a manager).
    inline static std::vector<std::unique_ptr<Shake>> shakes;

    engine::Camera* Camera() const;
    engine::vcam::Brain* Brain() const;
    const std::vector<engine::Ref<TarvoTools::CameraManager::ManagedCamera>>& ManagedCamera() const { return managedCameras; }

    /// The last registered camera whose object is called `name`; logs an error and answers nullptr
    /// when there is none.
    TarvoTools::CameraManager::ManagedCamera* GetManagedCamera(std::string_view name) const;
    /// The camera registered at `index`; logs an error and answers nullptr out of range.
    TarvoTools::CameraManager::ManagedCamera* GetManagedCamera(int index) const;
    void AddManagedCamera(TarvoTools::CameraManager::ManagedCamera* managedCamera);
    void RemoveManagedCamera(TarvoTools::CameraManager::ManagedCamera* managedCamera);

    /// Switches to `managedCamera` with a copy of `transition`; `callback` comes when the blend is
    /// over. Switching to the current camera does nothing (the callback never comes); a switch still
    /// running is dropped without its callback.
    void Transition(TarvoTools::CameraManager::ManagedCamera* managedCamera, const TarvoTools::CameraManager::Transition* transition, Callback callback = {});
    void Transition(TarvoTools::CameraManager::ManagedCamera* managedCamera, float duration, Callback callback = {});
    void Transition(TarvoTools::CameraManager::ManagedCamera* managedCamera, float duration, BlendStyle style, Callback callback = {});
    void Transition(TarvoTools::CameraManager::ManagedCamera* managedCamera, float duration, const engine::AnimationCurve& curve,
                    Callback callback = {});
    /// `Transition` with the duration `DurationFromSpeed(managedCamera, speed, maxDuration)`.
    void TransitionBySpeed(TarvoTools::CameraManager::ManagedCamera* managedCamera, float speed, Callback callback = {});
    void TransitionBySpeed(TarvoTools::CameraManager::ManagedCamera* managedCamera, float speed, float maxDuration, Callback callback = {});
    void TransitionBySpeed(TarvoTools::CameraManager::ManagedCamera* managedCamera, float speed, BlendStyle style, Callback callback = {});
    void TransitionBySpeed(TarvoTools::CameraManager::ManagedCamera* managedCamera, float speed, float maxDuration, BlendStyle style,
                           Callback callback = {});
    void TransitionBySpeed(TarvoTools::CameraManager::ManagedCamera* managedCamera, float speed, const engine::AnimationCurve& curve,
                           Callback callback = {});
    void TransitionBySpeed(TarvoTools::CameraManager::ManagedCamera* managedCamera, float speed, float maxDuration,
                           const engine::AnimationCurve& curve, Callback callback = {});
    /// Distance from this object to the camera's virtual camera over `speed`, at most `maxDuration`.
    float DurationFromSpeed(TarvoTools::CameraManager::ManagedCamera* managedCamera, float speed, float maxDuration = kNoMaxDuration) const;
    /// Changes the running blend's duration (see `Transition::UpdateDuration`).
    void UpdateCurrentTransitionDuration(float duration, TarvoTools::CameraManager::Transition::UpdateDurationTypes updateDurationType);

    /// Plays a copy of `shake` and answers the copy, which lives until it is done (hold it by
    /// `engine::Ref<Shake>` to notice that).
    static Shake* ShakePlay(const Shake* shake);
    /// Plays a new looping shake.
    static Shake* ShakePlay(Shake::SmoothTypes smooth, Shake::NoiseTypes noise, const engine::Vector3& moveExtent,
                            const engine::Vector3& rotateExtent, float speed);
    /// Plays a new shake that ends after `duration` seconds.
    static Shake* ShakePlay(Shake::SmoothTypes smooth, Shake::NoiseTypes noise, const engine::Vector3& moveExtent,
                            const engine::Vector3& rotateExtent, float speed, float duration);
    /// Stops every playing shake.
    static void ShakeStopAll(bool immediate);
    /// Drops the playing shakes and the ones kept for later plays (the process-wide reset).
    static void ResetShakes();
    /// Applies the playing shakes to the camera's view and drops the finished ones; when none is left
    /// the view goes back to the camera's own. Runs each frame once the brain has placed the camera.
    void ApplyShakes();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    /// Applies the shakes itself when there is no enabled brain to wait for.
    void LateUpdate() override;

private:
    /// Switches to `managedCamera` through `transition`, this manager's own from now on (null: a default
    /// one, with an error); `madeByStyle` when `MakeTransition` made it.
    void Play(TarvoTools::CameraManager::ManagedCamera* managedCamera,
              std::unique_ptr<TarvoTools::CameraManager::Transition> transition, Callback callback,
              bool madeByStyle = false);
    /// A run-time transition of `duration` in `style`: the current one made again when it was made
    /// the same way and its blend is over (a switch by duration allocates nothing once warm).
    std::unique_ptr<TarvoTools::CameraManager::Transition> MakeTransition(float duration, BlendStyle style);
    /// Fills `camera` and `brain` from this object when they are empty.
    void FindComponents();
    void ListenToBrain();
    void StopListeningToBrain();
    /// A copy of `original` to play: a kept shake filled again when there is one, else a new copy.
    static std::unique_ptr<Shake> TakeCopy(const Shake& original);
    /// Keeps a finished shake for the next play, made anew in place so that every `Ref` to it reads empty.
    static void Keep(std::unique_ptr<Shake> shake);

    /// Finished shakes ready to be played again.
    inline static std::vector<std::unique_ptr<Shake>> keptShakes_;

    engine::Ref<engine::vcam::Brain> listenedBrain_;
    int brainListener_ = 0;
};

}  // namespace TarvoTools::CameraManager
