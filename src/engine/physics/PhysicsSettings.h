#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/math/Vector3.h"

namespace engine {

/// The project's physics settings, read from the resource "PhysicsSettings" when the world is made:
/// gravity, whether queries hit triggers by default, the contact solver's iterations per step, and
/// the layer collision matrix as one mask per layer (bit j of `layerCollisionMatrix[i]` set: layers
/// i and j collide). Missing rows collide with everything. The matrix is kept symmetric: a pair
/// collides only when both rows say so.
class PhysicsSettings final : public Asset {
public:
    Vector3 gravity{0.0f, -9.81f, 0.0f};
    bool queriesHitTriggers = true;
    /// Iterations of the contact solver per step: more settle tall stacks better, fewer cost less.
    /// Six, the usual engine default, is plenty for loose props.
    std::int32_t defaultSolverIterations = 6;
    std::vector<std::int32_t> layerCollisionMatrix;

    std::vector<std::string> Problems() const override;
    /// The settings in force: the "PhysicsSettings" resource of the open content, else the defaults.
    static const PhysicsSettings& Current();
};

}  // namespace engine
