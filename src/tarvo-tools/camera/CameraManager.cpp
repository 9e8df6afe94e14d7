/*
 * Switches the real camera between registered virtual cameras and lays shakes over its view. The
 * switching overloads turn a style, curve or speed into a transition object and meet in the
 * private Play, which drops the running transition, records the new current camera and starts the
 * blend. Shakes take a separate path: ShakePlay puts a copy in a static list, and ApplyShakes
 * combines that list into the view matrix, called by the brain's listener or, without an enabled
 * brain, by LateUpdate. Finished plain shakes move to a second static list, from which later plays
 * are served.
 */
#include "tarvo-tools/camera/CameraManager.h"

#include <algorithm>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>

#include "engine/content/Instantiate.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Resets.h"
#include "engine/math/Vector3.h"

namespace TarvoTools::CameraManager {

engine::Camera* CameraManager::Camera() const { return camera.Get(); }

engine::vcam::Brain* CameraManager::Brain() const { return brain.Get(); }

void CameraManager::Awake() {
    Singleton::Awake();
    FindComponents();
    shakes.reserve(kKeptShakes);
    keptShakes_.reserve(kKeptShakes);
    // The kept list is static, so a later manager may find shakes already in it and only tops it
    // up: with five left, three are made.
    while (keptShakes_.size() < kKeptShakes) {
        // Room for the "(Clone)" name a played copy is given, so the first play of each makes none.
        std::string name;
        name.reserve(kKeptShakeNameRoom);
        keptShakes_.push_back(std::make_unique<Shake>());
        keptShakes_.back()->SetName(std::move(name));
    }
}

// Only empty references are filled, so components assigned by the content win. LateUpdate calls
// this again each time, which picks up a camera or brain added after Awake.
void CameraManager::FindComponents() {
    if (!camera) camera = GetComponent<engine::Camera>();
    if (!brain) brain = GetComponent<engine::vcam::Brain>();
}

void CameraManager::OnEnable() { ListenToBrain(); }

void CameraManager::OnDisable() { StopListeningToBrain(); }

void CameraManager::OnDestroy() {
    Singleton::OnDestroy();
    StopListeningToBrain();
    if (currentTransition) currentTransition->Kill(false);
}

void CameraManager::ListenToBrain() {
    // Removing the old listener first keeps at most one registered; two would apply and advance
    // the shakes twice per update.
    StopListeningToBrain();
    engine::vcam::Brain* target = Brain();
    if (!target) return;
    listenedBrain_ = target;
    brainListener_ = target->AddCameraUpdatedListener([this] { ApplyShakes(); });
}

void CameraManager::StopListeningToBrain() {
    // The reference is empty once the brain is destroyed; there is then nothing to unregister, but
    // the fields below are cleared all the same.
    if (engine::vcam::Brain* listened = listenedBrain_.Get()) listened->RemoveCameraUpdatedListener(brainListener_);
    listenedBrain_ = nullptr;
    brainListener_ = 0;
}

void CameraManager::LateUpdate() {
    FindComponents();
    // Follows a brain that was replaced, added or destroyed since the last frame.
    if (Brain() != listenedBrain_.Get()) ListenToBrain();
    const engine::vcam::Brain* listened = listenedBrain_.Get();
    // An enabled brain applies the shakes through its listener after moving the camera, so doing
    // it here as well would apply them twice.
    if (!listened || !listened->isActiveAndEnabled()) ApplyShakes();
}

TarvoTools::CameraManager::ManagedCamera* CameraManager::GetManagedCamera(std::string_view name) const {
    // Searching from the back lets the newest of several cameras with the same name win; entries
    // whose camera has been destroyed are skipped.
    for (auto it = managedCameras.rbegin(); it != managedCameras.rend(); ++it)
        if (TarvoTools::CameraManager::ManagedCamera* candidate = it->Get(); candidate && candidate->sceneObject().name() == name)
            return candidate;
    engine::Log::Error("Unable to find camera " + std::string(name) + "!");
    return nullptr;
}

TarvoTools::CameraManager::ManagedCamera* CameraManager::GetManagedCamera(int index) const {
    // The sign is tested before the cast, which would turn -1 into a huge index. An entry in range
    // whose camera was destroyed gives nullptr without an error. Indices are not lasting handles:
    // RemoveManagedCamera closes gaps and shifts later entries down.
    if (index >= 0 && static_cast<std::size_t>(index) < managedCameras.size()) return managedCameras[index].Get();
    engine::Log::Error(engine::Log::Format("Unable to find camera at index {0}!", index));
    return nullptr;
}

void CameraManager::AddManagedCamera(TarvoTools::CameraManager::ManagedCamera* managedCamera) {
    // Duplicates are not filtered: a camera added twice has two entries, and RemoveManagedCamera
    // takes out both.
    if (managedCamera) managedCameras.emplace_back(managedCamera);
}

void CameraManager::RemoveManagedCamera(TarvoTools::CameraManager::ManagedCamera* managedCamera) {
    // Entries of cameras destroyed meanwhile go too.
    std::erase_if(managedCameras, [managedCamera](const engine::Ref<TarvoTools::CameraManager::ManagedCamera>& entry) {
        return !entry || entry.Get() == managedCamera;
    });
}

void CameraManager::Transition(TarvoTools::CameraManager::ManagedCamera* managedCamera, const TarvoTools::CameraManager::Transition* transition,
                               Callback callback) {
    // Tested before the copy is made, so a switch to the current camera costs nothing. With no
    // current camera, a null target also counts as current and returns here.
    if (managedCamera == currentManagedCamera.Get()) return;
    Play(managedCamera, engine::Instantiate(transition), std::move(callback));
}

void CameraManager::Play(TarvoTools::CameraManager::ManagedCamera* managedCamera,
                         std::unique_ptr<TarvoTools::CameraManager::Transition> copy, Callback callback,
                         bool madeByStyle) {
    // Must come before the pointer is replaced below. When MakeTransition has taken the finished
    // transition out for reuse, the member is null and there is nothing to kill.
    if (currentTransition) currentTransition->Kill(false);
    if (!copy) {
        engine::Log::Error(engine::Log::Format(
            "CameraManager.Transition: no transition to switch to camera \"{0}\"; using a default one",
            managedCamera ? managedCamera->name() : std::string("none")));
        copy = std::make_unique<TarvoTools::CameraManager::Transition>();
    }
    // Read before the current camera is overwritten, because the transition needs both ends of the
    // switch.
    TarvoTools::CameraManager::ManagedCamera* previous = currentManagedCamera.Get();
    // The switch is made before the transition plays: a callback called at once may switch again.
    currentManagedCamera = managedCamera;
    currentTransitionMadeByStyle = madeByStyle;
    currentTransition = std::move(copy);
    currentTransition->Play(previous, managedCamera, std::move(callback));
}

void CameraManager::Transition(TarvoTools::CameraManager::ManagedCamera* managedCamera, float duration, Callback callback) {
    Transition(managedCamera, duration, BlendStyle::EaseInOut, std::move(callback));
}

void CameraManager::Transition(TarvoTools::CameraManager::ManagedCamera* managedCamera, float duration, BlendStyle style,
                               Callback callback) {
    // A transition made for this switch is played itself, not copied.
    if (managedCamera == currentManagedCamera.Get()) return;
    // The final argument marks the transition as made by style, which is what allows
    // MakeTransition to reuse it later.
    Play(managedCamera, MakeTransition(duration, style), std::move(callback), true);
}

std::unique_ptr<TarvoTools::CameraManager::Transition> CameraManager::MakeTransition(float duration, BlendStyle style) {
    // Reuse needs a style-made transition whose progression has reached 1. After a finished 0.5
    // second switch, a 2 second one refills the same object; at progression 0.4 a new object is
    // made and Play kills the old one. Copies of templates and curve transitions are excluded
    // because only duration and style are rewritten here.
    if (!currentTransition || !currentTransitionMadeByStyle || currentTransition->progression < 1.0f)
        return TarvoTools::CameraManager::Transition::Create(duration, style);
    std::unique_ptr<TarvoTools::CameraManager::Transition> again = std::move(currentTransition);
    again->duration = duration;
    again->style = style;
    // The move has left currentTransition null, so Play does not kill the object it is about to
    // start.
    return again;
}

void CameraManager::Transition(TarvoTools::CameraManager::ManagedCamera* managedCamera, float duration,
                               const engine::AnimationCurve& curve, Callback callback) {
    if (managedCamera == currentManagedCamera.Get()) return;
    Play(managedCamera, TarvoTools::CameraManager::Transition::Create(duration, curve), std::move(callback));
}

// The speed forms fill in what the caller left out, an unlimited duration and EaseInOut, and end
// in one of the two full overloads, for a style or for a curve. Those turn the speed into a
// duration and call Transition, which ignores a switch to the current camera.
void CameraManager::TransitionBySpeed(TarvoTools::CameraManager::ManagedCamera* managedCamera, float speed, Callback callback) {
    TransitionBySpeed(managedCamera, speed, kNoMaxDuration, BlendStyle::EaseInOut, std::move(callback));
}

void CameraManager::TransitionBySpeed(TarvoTools::CameraManager::ManagedCamera* managedCamera, float speed, float maxDuration,
                                      Callback callback) {
    TransitionBySpeed(managedCamera, speed, maxDuration, BlendStyle::EaseInOut, std::move(callback));
}

void CameraManager::TransitionBySpeed(TarvoTools::CameraManager::ManagedCamera* managedCamera, float speed, BlendStyle style,
                                      Callback callback) {
    TransitionBySpeed(managedCamera, speed, kNoMaxDuration, style, std::move(callback));
}

void CameraManager::TransitionBySpeed(TarvoTools::CameraManager::ManagedCamera* managedCamera, float speed, float maxDuration,
                                      BlendStyle style, Callback callback) {
    Transition(managedCamera, DurationFromSpeed(managedCamera, speed, maxDuration), style, std::move(callback));
}

void CameraManager::TransitionBySpeed(TarvoTools::CameraManager::ManagedCamera* managedCamera, float speed,
                                      const engine::AnimationCurve& curve, Callback callback) {
    TransitionBySpeed(managedCamera, speed, kNoMaxDuration, curve, std::move(callback));
}

void CameraManager::TransitionBySpeed(TarvoTools::CameraManager::ManagedCamera* managedCamera, float speed, float maxDuration,
                                      const engine::AnimationCurve& curve, Callback callback) {
    Transition(managedCamera, DurationFromSpeed(managedCamera, speed, maxDuration), curve, std::move(callback));
}

float CameraManager::DurationFromSpeed(TarvoTools::CameraManager::ManagedCamera* managedCamera, float speed, float maxDuration) const {
    const engine::vcam::VirtualCameraBase* target = managedCamera ? managedCamera->VirtualCameraBase() : nullptr;
    // No target camera gives a duration of 0 without an error. Past this point managedCamera is
    // known not to be null, which the message below relies on.
    if (!target) return 0.0f;
    // The negated test also catches NaN, and refusing zero keeps the division below from giving
    // infinity or NaN.
    if (!(speed > 0.0f)) {
        engine::Log::Error(engine::Log::Format(
            "CameraManager.DurationFromSpeed: speed must be positive, not {0}; switching to \"{1}\" at once", speed,
            managedCamera->name()));
        return 0.0f;
    }
    const float distance = engine::Vector3::Distance(target->transform().position(), transform().position());
    // A distance of 30 at speed 10 takes 3 seconds, or 2 with a maxDuration of 2. The infinite
    // default leaves the quotient as it is.
    return std::min(distance / speed, maxDuration);
}

void CameraManager::UpdateCurrentTransitionDuration(float duration,
                                                    TarvoTools::CameraManager::Transition::UpdateDurationTypes updateDurationType) {
    if (currentTransition) currentTransition->UpdateDuration(duration, updateDurationType);
}

Shake* CameraManager::ShakePlay(const Shake* shake) {
    std::unique_ptr<Shake> copy = shake ? TakeCopy(*shake) : nullptr;
    if (!copy) {
        engine::Log::Error("CameraManager.ShakePlay: no shake to play");
        return nullptr;
    }
    // Runs after the copy has been filled, and before ApplyShakes can ask the shake for a matrix.
    copy->Initialize();
    shakes.push_back(std::move(copy));
    // The pointer stays valid when the vector grows or closes a gap, because the vector moves only
    // the owning pointers. It ends when ApplyShakes retires the shake or ResetShakes clears the
    // list.
    return shakes.back().get();
}

Shake* CameraManager::ShakePlay(Shake::SmoothTypes smooth, Shake::NoiseTypes noise, const engine::Vector3& moveExtent,
                                const engine::Vector3& rotateExtent, float speed) {
    // The created shake serves only as a template: it dies at the end of this statement, while the
    // copy made from it keeps playing.
    return ShakePlay(Shake::Create(smooth, noise, moveExtent, rotateExtent, speed).get());
}

Shake* CameraManager::ShakePlay(Shake::SmoothTypes smooth, Shake::NoiseTypes noise, const engine::Vector3& moveExtent,
                                const engine::Vector3& rotateExtent, float speed, float duration) {
    return ShakePlay(Shake::Create(smooth, noise, moveExtent, rotateExtent, speed, duration).get());
}

std::unique_ptr<Shake> CameraManager::TakeCopy(const Shake& original) {
    // A kept shake is a plain `Shake`: a copy of anything else is made by its own type.
    if (keptShakes_.empty() || typeid(original) != typeid(Shake)) return engine::Instantiate(&original);
    std::unique_ptr<Shake> copy = std::move(keptShakes_.back());
    keptShakes_.pop_back();
    if (engine::CopyAssetInto(original, *copy)) return copy;
    // A failed copy returns the shake to the kept list; the nullptr then makes ShakePlay log an
    // error.
    keptShakes_.push_back(std::move(copy));
    return nullptr;
}

void CameraManager::Keep(std::unique_ptr<Shake> shake) {
    // Only an exact Shake may be rebuilt below, since construct_at makes a plain Shake in that
    // storage. Objects of derived types are freed on return.
    if (typeid(*shake) != typeid(Shake)) return;
    // The name is taken out before the object is destroyed and put back afterwards, so the room
    // reserved for it in Awake is not lost with the old object.
    std::string name = shake->TakeName();
    std::destroy_at(shake.get());
    std::construct_at(shake.get());
    shake->SetName(std::move(name));
    keptShakes_.push_back(std::move(shake));
}

// With the kept list empty, ShakePlay still works: TakeCopy makes new copies until finished shakes
// or the next Awake fill the list again.
void CameraManager::ResetShakes() {
    shakes.clear();
    keptShakes_.clear();
}

void CameraManager::ShakeStopAll(bool immediate) {
    // Nothing is erased here; a stopped shake leaves the list in ApplyShakes once it reports being
    // done.
    for (const std::unique_ptr<Shake>& shake : shakes) shake->Stop(immediate);
}

void CameraManager::ApplyShakes() {
    if (shakes.empty()) return;
    engine::Camera* target = Camera();
    engine::Matrix4x4 product = engine::Matrix4x4::identity();
    // Going backwards keeps erasing simple, as only entries already visited move down. It also
    // fixes the order of the product: shakes A, B, C in start order give C * B * A.
    for (std::size_t i = shakes.size(); i-- > 0;) {
        // The matrix is computed before the test for the end, so a shake still contributes to the
        // view in the frame it finishes.
        product = product * shakes[i]->ComputeMatrix();
        if (!shakes[i]->IsDone()) continue;
        std::unique_ptr<Shake> done = std::move(shakes[i]);
        shakes.erase(shakes.begin() + static_cast<std::ptrdiff_t>(i));
        Keep(std::move(done));
        // If this was the last shake, the return below leaves the camera on its own view. If
        // others are still playing, the matrix set at the end replaces this one.
        if (target) target->ResetWorldToCameraMatrix();
    }
    if (shakes.empty() || !target) return;
    // The view is rebuilt from this object's transform rather than from the camera's present
    // matrix, so shakes do not pile up from frame to frame. The scale negates z: a point at local
    // z 5 lands at -5 in view space. The shake product is applied last, in view space.
    target->setWorldToCameraMatrix(product * engine::Matrix4x4::Scale(engine::Vector3(1.0f, 1.0f, -1.0f)) *
                                   transform().worldToLocalMatrix());
}

namespace {

// Both shake lists are static and outlive any manager, so this reset is what empties them. It is
// ordered after the "engine.scenes" reset.
const engine::Resets::Registrar reset{"tarvo.camera-shakes", [] { CameraManager::ResetShakes(); }, {.after = {"engine.scenes"}}};

}  // namespace

}  // namespace TarvoTools::CameraManager

ENGINE_REGISTER_TYPE(TarvoTools::CameraManager::CameraManager) {
    using TarvoTools::CameraManager::CameraManager;
    // Only these references are registered as fields; the camera list, the current camera and the
    // running transition are built up at run time.
    type.Base<engine::Behaviour>();
    type.Field("camera", &CameraManager::camera);
    type.Field("brain", &CameraManager::brain);
    type.Field("defaultTransition", &CameraManager::defaultTransition);
}
