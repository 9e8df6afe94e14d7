#pragma once
#include <span>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace TarvoTools::Core::Extensions {

/// Random draws beyond the engine's generator: weighted picks, vectors in a box, rotations. Every draw
/// comes from the engine's shared generator.
class RandomX {
public:
    /// A value with the weight it has in a weighted pick.
    template <class T>
    struct WeightedValue {
        T value{};
        float weight = 0.0f;

        T& Value() { return value; }
        const T& Value() const { return value; }
    };

    /// An index picked with probability proportional to its weight: x is drawn in [0, total] and the
    /// first index whose running sum reaches x wins (the last index if none does). A zero weight is
    /// never picked while any weight is positive. Throws std::invalid_argument on an empty array.
    static int PickRandomFromWeightedProbabilityArray(std::span<const float> prob);

    /// Each component uniform in [−min, max] of that component.
    static engine::Vector2 RandomVector2(engine::Vector2 min, engine::Vector2 max);
    static engine::Vector2 RandomVector2(float min, float max);
    static engine::Vector3 RandomVector3(engine::Vector3 min, engine::Vector3 max);
    static engine::Vector3 RandomVector3(float min, float max);

    /// The rotation of three Euler angles, each uniform in [−180, 180] degrees.
    static engine::Quaternion RandomQuaternion();
};

}  // namespace TarvoTools::Core::Extensions
