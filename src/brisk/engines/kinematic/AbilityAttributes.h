#pragma once
#include <cstdint>

#include "brisk/engines/kinematic/AbilityManagementTypes.h"

namespace BriskEngines::BriskCharacters {

/// Per-class declarations of an ability kind, passed to the `Ability` constructor:
///
///     Jump() : Ability(AbilityProcessAttribute{0}, AbilityStartTypeAttribute{AbilityManagementTypes::Manual}) {}

/// The exclusive process the ability belongs to: two active abilities never share one (-1: none).
struct AbilityProcessAttribute {
    std::int32_t value = -1;
};

/// How the ability is started.
struct AbilityStartTypeAttribute {
    AbilityManagementTypes value = AbilityManagementTypes::Automatic;
};

/// How the ability is stopped.
struct AbilityStopTypeAttribute {
    AbilityManagementTypes value = AbilityManagementTypes::Automatic;
};

}  // namespace BriskEngines::BriskCharacters
