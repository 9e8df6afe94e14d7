#pragma once
#include "brisk/engines/kinematic/BriskCharacter.h"
#include "engine/core/Ref.h"

namespace engine {
class CapsuleCollider;
}

namespace BriskEngines::BriskCharacters {

/// A character shaped by an upright capsule with its pivot at the feet. Its dimensions can be
/// blended over time; a blend step that would not fit waits until there is room.
class BriskCharacterCapsule : public BriskCharacter {
public:
    engine::CapsuleCollider* CapsuleCollider() const { return capsuleCollider.Get(); }
    /// The collider's current radius (0 without a collider).
    float CapsuleRadius() const;
    /// The collider's current height (0 without a collider).
    float CapsuleHeight() const;

    /// Blends from the current dimensions to these over `lerpTime` seconds of the engine's clock,
    /// starting at the next step (0: the next step applies them if they fit).
    void SetCapsuleDimensions(float radius, float height, float lerpTime);
    void SetCapsuleDimensionsToDefault(float lerpTime);
    /// Blends the radius, and the height to its default.
    void SetCapsuleRadius(float radius, float lerpTime);
    /// Blends the height, and the radius to its default.
    void SetCapsuleHeight(float height, float lerpTime);

    /// True when a capsule of these dimensions at the character's position overlaps nothing of
    /// `collideLayerMask` (triggers ignored), with the setting's extra skin on the radius.
    bool CheckCapsuleDimensions(float radius, float height) const;
    bool CheckCapsuleDimensionsToDefault() const;
    bool CheckCapsuleRadius(float radius) const;
    bool CheckCapsuleHeight(float height) const;

    /// Advances a running resize, then runs the character's step.
    void Simulate(float deltaFixed) override;

    /// Designer fields.
    engine::Ref<engine::CapsuleCollider> capsuleCollider;
    float defaultCapsuleRadius = 0.5f;
    float defaultCapsuleHeight = 2.0f;

private:
    bool TryApplyBlend(float blend);
    void Apply(float radius, float height);

    bool inLerpCapsuleDimension = false;
    float timeLerpCapsuleDimension = 0.0f;
    float timeProgressionLerpCapsuleDimension = 0.0f;
    float radiusLerpCapsuleDimensionStart = 0.0f;
    float heightLerpCapsuleDimensionStart = 0.0f;
    float radiusLerpCapsuleDimensionEnd = 0.0f;
    float heightLerpCapsuleDimensionEnd = 0.0f;
};

}  // namespace BriskEngines::BriskCharacters
