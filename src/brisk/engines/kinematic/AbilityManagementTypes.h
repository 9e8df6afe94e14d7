#pragma once
#include <cstdint>

namespace BriskEngines::BriskCharacters {

/// Whether the character starts (or stops) an ability by itself every step when the ability allows
/// it, or only when asked to.
enum class AbilityManagementTypes : std::int32_t { Automatic = 0, Manual = 1 };

}  // namespace BriskEngines::BriskCharacters
