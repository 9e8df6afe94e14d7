#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/vcam/BlendDefinition.h"
#include "engine/vcam/BlendStyle.h"

namespace TarvoTools::CameraManager {

class ManagedCamera;

/// A timed switch between two managed cameras. Designers make templates; the camera manager plays a
/// copy of one per switch. Playing one lowers the outgoing camera, raises the incoming one, sets the
/// brain's next blend to this transition's duration and curve, and calls back once the blend is over,
/// measured on unscaled time (switches happen while the game is paused).
class Transition : public engine::Asset {
public:
    using Callback = std::function<void()>;

    /// Which changes `UpdateDuration` accepts: any, only shortening the rest, or only lengthening it.
    enum class UpdateDurationTypes { Both = 0, Shorter = 1, Longer = 2 };

    /// Blend seconds.
    float duration = 0.5f;
    engine::vcam::BlendStyle style = engine::vcam::BlendStyle::EaseInOut;
    /// Used with `BlendStyle::Custom`.
    engine::AnimationCurve curve;

    /// Run-time state of the last `Play`.
    engine::Ref<ManagedCamera> managedCameraOut;
    engine::Ref<ManagedCamera> managedCameraIn;
    Callback callback;
    /// 0..1 progress of the blend, 1 once it is over.
    float progression = 0.0f;

    /// A run-time transition of `duration` seconds in `style`.
    static std::unique_ptr<Transition> Create(float duration, engine::vcam::BlendStyle style);
    /// A run-time transition of `duration` seconds along `curve` (style `Custom`).
    static std::unique_ptr<Transition> Create(float duration, const engine::AnimationCurve& curve);

    float Duration() const { return duration; }
    engine::vcam::BlendStyle Style() const { return style; }
    const engine::AnimationCurve& Curve() const { return curve; }

    /// Switches from `out` to `in` (either may be missing) and calls `onBlendEnd` when the blend is
    /// over, at once when a camera is missing. The callback may start the next switch.
    void Play(ManagedCamera* out, ManagedCamera* in, Callback onBlendEnd);
    /// Stops a blend still running, calling its callback when `invokeCallback` is set.
    void Kill(bool invokeCallback);
    /// Changes the blend the brain is running now to last `newDuration` seconds, keeping its progress
    /// fraction; `type` says whether a shorter or longer rest is accepted. Does nothing without a
    /// running blend. The callback keeps its planned time.
    static void UpdateDuration(float newDuration, UpdateDurationTypes type);

private:
    engine::Routine EndOfBlend(float blendDuration);
    /// Marks the blend over and calls the callback; touches nothing of `this` after the call, so
    /// the callback may replace this transition.
    void Complete();

    engine::RoutineHandle endOfBlend_;
};

}  // namespace TarvoTools::CameraManager
