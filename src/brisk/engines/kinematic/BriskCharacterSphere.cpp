/*
 * Resizes a sphere collider over time while keeping its lowest point on the pivot. A resize
 * request only records the start radius, end radius, duration and zero progress; Simulate advances
 * the blend and then runs the character's step. TryApplyBlend tests the interpolated radius for
 * overlaps first and changes the collider only if it fits.
 */
#include "brisk/engines/kinematic/BriskCharacterSphere.h"

#include <array>

#include "brisk/engines/kinematic/DimensionLerp.h"
#include "brisk/engines/validation/Setting.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"

ENGINE_REGISTER_TYPE(BriskEngines::BriskCharacters::BriskCharacterSphere) {
    using BriskEngines::BriskCharacters::BriskCharacterSphere;
    type.Base<BriskEngines::BriskCharacters::BriskCharacter>();
    type.Field("sphereCollider", &BriskCharacterSphere::sphereCollider);
    type.Field("defaultSphereRadius", &BriskCharacterSphere::defaultSphereRadius);
}

namespace BriskEngines::BriskCharacters {

float BriskCharacterSphere::SphereRadius() const {
    const engine::SphereCollider* collider = sphereCollider.Get();
    return collider ? collider->radius() : 0.0f;
}

// The single entry point for resizing: the other two setters forward to it. It takes effect
// through Simulate, so SphereRadius still returns the old value right after the call.
void BriskCharacterSphere::SetCapsuleDimensions(float radius, float lerpTime) {
    // Without a collider there is no radius to start from, so the request is dropped before any
    // blend state changes.
    if (!sphereCollider) {
        engine::Log::Error(engine::Log::Format("{0}: BriskCharacterSphere.sphereCollider is not set; can't resize", name()));
        return;
    }
    inLerpSphereDimension = true;
    timeLerpSphereDimension = lerpTime;
    // Resetting the progress makes a request during a running blend start afresh, from the radius
    // reached so far.
    timeProgressionLerpSphereDimension = 0.0f;
    radiusLerpSphereDimensionStart = SphereRadius();
    radiusLerpSphereDimensionEnd = radius;
}

void BriskCharacterSphere::SetSphereDimensionsToDefault(float lerpTime) { SetCapsuleDimensions(defaultSphereRadius, lerpTime); }

void BriskCharacterSphere::SetSphereRadius(float radius, float lerpTime) { SetCapsuleDimensions(radius, lerpTime); }

bool BriskCharacterSphere::CheckSphereDimensions(float radius) const {
    std::array<engine::Collider*, 4> found{};
    // The centre is raised by the radius, so a radius of 0.5 is tested 0.5 above the pivot. The
    // extra offset goes on the query radius only and does not shift the centre.
    const int count = engine::Physics::OverlapSphereNonAlloc(
        transform().position() + engine::Vector3(0.0f, radius, 0.0f), radius + Setting::Shared().CollisionOffsetExtra(), found,
        collideLayerMask, engine::QueryTriggerInteraction::Ignore);
    return count == 0;
}

bool BriskCharacterSphere::CheckSphereDimensionsToDefault() const { return CheckSphereDimensions(defaultSphereRadius); }

bool BriskCharacterSphere::CheckSphereRadius(float radius) const { return CheckSphereDimensions(radius); }

void BriskCharacterSphere::Simulate(float deltaFixed) {
    // Done before the base step so that the character's step sees the radius chosen for this step.
    AdvanceDimensionLerp(inLerpSphereDimension, timeProgressionLerpSphereDimension, timeLerpSphereDimension, deltaFixed,
                         [this](float blend) { return TryApplyBlend(blend); });
    BriskCharacter::Simulate(deltaFixed);
}

bool BriskCharacterSphere::TryApplyBlend(float blend) {
    const float radius = engine::Mathf::Lerp(radiusLerpSphereDimensionStart, radiusLerpSphereDimensionEnd, blend);
    if (!CheckSphereDimensions(radius)) return false;
    Apply(radius);
    return true;
}

void BriskCharacterSphere::Apply(float radius) {
    engine::SphereCollider* collider = sphereCollider.Get();
    if (!collider) return;
    collider->SetRadius(radius);
    // The centre has to follow the radius: growing from 0.5 to 0.75 with the centre left at 0.5
    // would push the sphere 0.25 below the pivot.
    collider->SetCenter(engine::Vector3(0.0f, radius, 0.0f));
}

}  // namespace BriskEngines::BriskCharacters
