#pragma once
#include "brisk/helpers/Range.h"
#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Utils {

/// Scatters a scenery object around where the designer put it: when created it keeps its local
/// position and rotation as the defaults, then moves by a random offset along its own x and z axes
/// (`randomPosX`, `randomPosZ`) and turns by a random angle about world up (`randomRotY`, degrees).
class TransformRandom : public engine::Component {
public:
    BriskKit::Range randomPosX;
    BriskKit::Range randomPosZ;
    BriskKit::Range randomRotY;

    engine::Vector3 DefaultLocalPosition() const { return defaultLocalPosition; }
    engine::Quaternion DefaultLocalRotation() const { return defaultLocalRotation; }

    void Awake() override;

private:
    engine::Vector3 defaultLocalPosition;
    engine::Quaternion defaultLocalRotation;
};

}  // namespace Utils
