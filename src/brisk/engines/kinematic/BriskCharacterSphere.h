#pragma once
#include "brisk/engines/kinematic/BriskCharacter.h"
#include "engine/core/Ref.h"

namespace engine {
class SphereCollider;
}

namespace BriskEngines::BriskCharacters {

/// A character shaped by a sphere resting on its pivot. Its radius can be blended over time; a
/// blend step that would not fit waits until there is room.
class BriskCharacterSphere : public BriskCharacter {
public:
    engine::SphereCollider* SphereCollider() const { return sphereCollider.Get(); }
    /// The collider's current radius (0 without a collider).
    float SphereRadius() const;

    /// Blends from the current radius to `radius` over `lerpTime` seconds of the engine's clock,
    /// starting at the next step (0: the next step applies it if it fits).
    void SetCapsuleDimensions(float radius, float lerpTime);
    void SetSphereDimensionsToDefault(float lerpTime);
    void SetSphereRadius(float radius, float lerpTime);

    /// True when a sphere of this radius resting on the character's position overlaps nothing of
    /// `collideLayerMask` (triggers ignored), with the setting's extra skin on the radius.
    bool CheckSphereDimensions(float radius) const;
    bool CheckSphereDimensionsToDefault() const;
    bool CheckSphereRadius(float radius) const;

    /// Advances a running resize, then runs the character's step.
    void Simulate(float deltaFixed) override;

    /// Designer fields.
    engine::Ref<engine::SphereCollider> sphereCollider;
    float defaultSphereRadius = 0.5f;

private:
    bool TryApplyBlend(float blend);
    void Apply(float radius);

    bool inLerpSphereDimension = false;
    float timeLerpSphereDimension = 0.0f;
    float timeProgressionLerpSphereDimension = 0.0f;
    float radiusLerpSphereDimensionStart = 0.0f;
    float radiusLerpSphereDimensionEnd = 0.0f;
};

}  // namespace BriskEngines::BriskCharacters
