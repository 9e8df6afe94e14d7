#pragma once
#include "brisk/helpers/Range.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"

namespace BriskKit::Helpers {

/// Scatters a placed object when it is created: a random offset along its own right and forward
/// axes and a random turn about its up axis, so repeated decor does not look stamped. It remembers
/// where it was placed and can glide back there.
class ObjectRandom final : public engine::Behaviour {
public:
    /// Offset along the object's right axis, in world units.
    Range randomPosX;
    /// Offset along the object's forward axis, in world units.
    Range randomPosZ;
    /// Turn about the object's up axis, in degrees.
    Range randomRotY;

    /// World position and rotation the object had before it was scattered.
    engine::Vector3 DefaultPosition() const { return defaultPosition; }
    engine::Quaternion DefaultRotation() const { return defaultRotation; }

    /// Glides back to the placed position in world space over `duration` seconds (ease in-out sine).
    engine::Tween GoToDefaultPosition(float duration);
    /// Turns back to the placed rotation in world space over `duration` seconds (ease in-out sine),
    /// the short way round on each axis.
    engine::Tween GoToDefaultRotation(float duration);

    void Awake() override;

private:
    engine::Vector3 defaultPosition;
    engine::Quaternion defaultRotation;
};

}  // namespace BriskKit::Helpers
