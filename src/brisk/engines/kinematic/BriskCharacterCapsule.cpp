/*
 * Resizes an upright capsule collider over time, and only into shapes that have room. The setters
 * leave the collider alone: they record the start and end dimensions, a duration and zero
 * progress. Simulate then advances that blend before the character's own step, and TryApplyBlend
 * interpolates, tests the shape and writes it to the collider only when nothing overlaps. The
 * checks change no state, so they can also be called before asking for a resize.
 */
#include "brisk/engines/kinematic/BriskCharacterCapsule.h"

#include <algorithm>
#include <array>

#include "brisk/engines/kinematic/DimensionLerp.h"
#include "brisk/engines/validation/Setting.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"

ENGINE_REGISTER_TYPE(BriskEngines::BriskCharacters::BriskCharacterCapsule) {
    using BriskEngines::BriskCharacters::BriskCharacterCapsule;
    type.Base<BriskEngines::BriskCharacters::BriskCharacter>();
    // The strings are the registered names of the fields and are separate from the C++
    // identifiers, so renaming a member does not rename its entry here.
    type.Field("capsuleCollider", &BriskCharacterCapsule::capsuleCollider);
    type.Field("defaultCapsuleRadius", &BriskCharacterCapsule::defaultCapsuleRadius);
    type.Field("defaultCapsuleHeight", &BriskCharacterCapsule::defaultCapsuleHeight);
}

namespace BriskEngines::BriskCharacters {

float BriskCharacterCapsule::CapsuleRadius() const {
    const engine::CapsuleCollider* collider = capsuleCollider.Get();
    return collider ? collider->radius() : 0.0f;
}

float BriskCharacterCapsule::CapsuleHeight() const {
    const engine::CapsuleCollider* collider = capsuleCollider.Get();
    return collider ? collider->height() : 0.0f;
}

void BriskCharacterCapsule::SetCapsuleDimensions(float radius, float height, float lerpTime) {
    // Returning before any blend state is written means a failed request starts nothing.
    if (!capsuleCollider) {
        engine::Log::Error(engine::Log::Format("{0}: BriskCharacterCapsule.capsuleCollider is not set; can't resize", name()));
        return;
    }
    inLerpCapsuleDimension = true;
    timeLerpCapsuleDimension = lerpTime;
    timeProgressionLerpCapsuleDimension = 0.0f;
    // Starting from the collider's live size lets a new request replace a running blend without a
    // jump: interrupted at radius 0.4, the next blend begins at 0.4.
    radiusLerpCapsuleDimensionStart = CapsuleRadius();
    heightLerpCapsuleDimensionStart = CapsuleHeight();
    radiusLerpCapsuleDimensionEnd = radius;
    heightLerpCapsuleDimensionEnd = height;
}

void BriskCharacterCapsule::SetCapsuleDimensionsToDefault(float lerpTime) {
    SetCapsuleDimensions(defaultCapsuleRadius, defaultCapsuleHeight, lerpTime);
}

void BriskCharacterCapsule::SetCapsuleRadius(float radius, float lerpTime) {
    SetCapsuleDimensions(radius, defaultCapsuleHeight, lerpTime);
}

void BriskCharacterCapsule::SetCapsuleHeight(float height, float lerpTime) {
    SetCapsuleDimensions(defaultCapsuleRadius, height, lerpTime);
}

bool BriskCharacterCapsule::CheckCapsuleDimensions(float radius, float height) const {
    std::array<engine::Collider*, 4> found{};
    const engine::Vector3 position = transform().position();
    // The two points are the centres of the end caps, so radius 0.5 and height 2 put them 0.5 and
    // 1.5 above the pivot. The axis is world up; the character's rotation plays no part. Only the
    // hit count matters, so a small buffer is enough.
    const int count = engine::Physics::OverlapCapsuleNonAlloc(
        position + engine::Vector3(0.0f, radius, 0.0f), position + engine::Vector3(0.0f, height - radius, 0.0f),
        radius + Setting::Shared().CollisionOffsetExtra(), found, collideLayerMask, engine::QueryTriggerInteraction::Ignore);
    return count == 0;
}

bool BriskCharacterCapsule::CheckCapsuleDimensionsToDefault() const {
    return CheckCapsuleDimensions(defaultCapsuleRadius, defaultCapsuleHeight);
}

// Pairs the radius with the default height, the same combination that SetCapsuleRadius blends to.
bool BriskCharacterCapsule::CheckCapsuleRadius(float radius) const {
    return CheckCapsuleDimensions(radius, defaultCapsuleHeight);
}

bool BriskCharacterCapsule::CheckCapsuleHeight(float height) const {
    return CheckCapsuleDimensions(defaultCapsuleRadius, height);
}

void BriskCharacterCapsule::Simulate(float deltaFixed) {
    // The resize comes before the base step, so the character's step already works with the new
    // dimensions.
    AdvanceDimensionLerp(inLerpCapsuleDimension, timeProgressionLerpCapsuleDimension, timeLerpCapsuleDimension,
                         deltaFixed, [this](float blend) { return TryApplyBlend(blend); });
    BriskCharacter::Simulate(deltaFixed);
}

// Interpolates both dimensions with one blend value: from height 2 to 1, a blend of 0.5 tests 1.5.
// On false the collider keeps its last fitting size.
bool BriskCharacterCapsule::TryApplyBlend(float blend) {
    const float radius = engine::Mathf::Lerp(radiusLerpCapsuleDimensionStart, radiusLerpCapsuleDimensionEnd, blend);
    const float height = engine::Mathf::Lerp(heightLerpCapsuleDimensionStart, heightLerpCapsuleDimensionEnd, blend);
    if (!CheckCapsuleDimensions(radius, height)) return false;
    Apply(radius, height);
    return true;
}

void BriskCharacterCapsule::Apply(float radius, float height) {
    engine::CapsuleCollider* collider = capsuleCollider.Get();
    if (!collider) return;
    collider->SetRadius(radius);
    // A capsule is at least as tall as its two caps, so the stored height has a floor of twice the
    // radius.
    collider->SetHeight(std::max(height, 2.0f * radius));
    collider->SetCenter(engine::Vector3(0.0f, height * 0.5f, 0.0f));
}

}  // namespace BriskEngines::BriskCharacters
