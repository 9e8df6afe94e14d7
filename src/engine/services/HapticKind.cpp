/*
 * Turns haptic patterns into fixed texts with static lifetime, which callers may keep without
 * copying or freeing.
 */
#include "engine/services/HapticKind.h"

namespace engine::services {

const char* ToString(HapticKind kind) {
    switch (kind) {
        case HapticKind::Success: return "Success";
        case HapticKind::Failure: return "Failure";
        case HapticKind::LightImpact: return "LightImpact";
        case HapticKind::MediumImpact: return "MediumImpact";
        case HapticKind::HeavyImpact: return "HeavyImpact";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "Unknown";
}

}  // namespace engine::services
