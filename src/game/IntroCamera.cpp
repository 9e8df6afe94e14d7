/*
 * Drives the virtual camera through two helper objects rather than the framed target itself, so
 * heading can be smoothed apart from position. InitializeTargets must run before UpdateTargets has
 * any effect: it reuses or creates the helpers and wires them to the camera, and each later update
 * moves both. OnDestroy removes them, whether they were made here or set beforehand.
 */
#include "game/IntroCamera.h"

#include <string>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"

namespace Games {

engine::Transform* IntroCamera::EnsureTarget(engine::Ref<engine::Transform>& target, const char* suffix) {
    if (engine::Transform* existing = target.Get()) return existing;
    engine::SceneObject* object = engine::SceneObject::Create(name() + suffix, sceneObject().scene());
    // A root camera's targets stay roots of its scene.
    if (engine::Transform* parent = transform().parent()) object->transform().SetParent(parent, false);
    target = &object->transform();
    return target.Get();
}

void IntroCamera::InitializeTargets(engine::Transform* target) {
    if (!target) {
        engine::Log::Error(engine::Log::Format("IntroCamera \"{0}\".InitializeTargets: no target to frame", name()));
        return;
    }
    engine::Transform* follow = EnsureTarget(targetFollow, "_TargetFollow");
    engine::Transform* look = EnsureTarget(targetLook, "_TargetLook");
    if (engine::vcam::VirtualCamera* camera = virtualCamera()) {
        camera->Follow = follow;
        camera->LookAt = look;
    }
    // Only the followed helper is placed here; the looked-at one takes its pose from it in
    // UpdateTargets.
    follow->SetPositionAndRotation(target->position(), engine::Quaternion::LookRotation(target->forward(), engine::Vector3::up()));
    isInitialized = true;
}

void IntroCamera::UpdateTargets(engine::Transform* target) {
    if (!isInitialized || !target) return;
    engine::Transform* follow = targetFollow.Get();
    engine::Transform* look = targetLook.Get();
    // Either helper may have been destroyed since the set-up, in which case its ref gives null.
    if (!follow || !look) return;
    // Position is copied exactly and only the heading lags. SmoothDamp reads and writes
    // onSplineForwardVelocity, which therefore has to survive from one call to the next.
    onSplineForward = engine::Vector3::SmoothDamp(onSplineForward, target->forward(), onSplineForwardVelocity,
                                                  rotationSmoothTime, engine::Time::deltaTime());
    follow->SetPositionAndRotation(target->position(), engine::Quaternion::LookRotation(onSplineForward, engine::Vector3::up()));
    look->SetPositionAndRotation(follow->position(), follow->rotation());
}

void IntroCamera::OnDestroy() {
    ManagedVirtualCamera::OnDestroy();
    // The helpers are not children of the camera, so destroying its object would not take them
    // along.
    if (engine::Transform* follow = targetFollow.Get()) engine::Object::Destroy(&follow->sceneObject());
    if (engine::Transform* look = targetLook.Get()) engine::Object::Destroy(&look->sceneObject());
}

}  // namespace Games

ENGINE_REGISTER_TYPE(Games::IntroCamera) {
    using Games::IntroCamera;
    type.Base<TarvoTools::CameraManager::ManagedVirtualCamera>();
    type.Field("targetFollow", &IntroCamera::targetFollow);
    type.Field("targetLook", &IntroCamera::targetLook);
    type.Field("rotationSmoothTime", &IntroCamera::rotationSmoothTime);
}
