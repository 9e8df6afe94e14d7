#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/content/Asset.h"

namespace BriskEngines {

/// Tuning of the kinematic engine and of its movement-validation queries: clock name, scratch
/// buffer capacities and the small distances that keep moved colliders off the level's surfaces.
/// Loaded as a settings asset ("type": "BriskEngines::Setting").
class Setting : public engine::Asset {
public:
    const std::string& ClockName() const { return clockName; }
    std::int32_t CollisionMax() const { return collisionMax; }
    std::int32_t RaycastHitMax() const { return raycastHitMax; }
    float SearchProbingBackstepDistance() const { return searchProbingBackstepDistance; }
    float CollisionOffsetNormal() const { return collisionOffsetNormal; }
    float CollisionOffsetExtra() const { return collisionOffsetExtra; }
    std::int32_t DefaultValidateIteration() const { return defaultValidateIteration; }

    /// The one instance the kinematic engine and the validation queries share: the one last given
    /// to `Share` while it lives, otherwise a built-in instance with the default values (so the
    /// queries work before any engine exists).
    static const Setting& Shared();
    /// Makes `setting` the shared instance; the kinematic engine calls it with the asset it holds.
    /// nullptr goes back to the built-in defaults.
    static void Share(const Setting* setting);

    /// Negative buffer capacities, one line each (the queries would get no scratch room at all).
    std::vector<std::string> Problems() const override;

    std::string clockName = "BriskEngine";
    std::int32_t collisionMax = 32;
    std::int32_t raycastHitMax = 32;
    float searchProbingBackstepDistance = 0.002f;
    float collisionOffsetNormal = 0.0001f;
    float collisionOffsetExtra = 0.001f;
    std::int32_t defaultValidateIteration = 6;
};

}  // namespace BriskEngines
