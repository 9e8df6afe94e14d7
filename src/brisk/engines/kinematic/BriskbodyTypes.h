#pragma once
#include <cstdint>

namespace BriskEngines {

/// How a body moves: by code (kinematic, pushed into the physics world as swept moves) or simulated
/// by the physics world itself. Also reachable as `Briskbody::BodyTypes`.
enum class BodyTypes : std::int32_t { Physic = 0, Kinematic = 1 };

/// Which band of ordered layers a kinematic body occupies. Also reachable as
/// `Briskbody::LayerRangeTypes`.
enum class LayerRangeTypes : std::int32_t { Kinematicbody = 0, Character = 1 };

}  // namespace BriskEngines
