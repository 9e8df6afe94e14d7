#pragma once
#include "engine/services/HapticKind.h"

namespace engine::services {

/// One pulse as the local haptics back-end recorded it, with both clocks of its frame: game time
/// stops while the game is paused, unscaled time does not.
struct HapticPulse {
    HapticKind kind = HapticKind::LightImpact;
    float unscaledTime = 0.0f;
    float time = 0.0f;

    bool operator==(const HapticPulse&) const = default;
};

}  // namespace engine::services
