#pragma once
#include "engine/services/HapticKind.h"
#include "engine/services/LocalHaptics.h"

namespace GameTesting {

/// How many pulses of `kind` the local haptics package has logged since it was last cleared.
inline int HapticPulses(engine::services::HapticKind kind) {
    int count = 0;
    for (const auto& pulse : engine::services::LocalHaptics::Shared().Pulses()) count += pulse.kind == kind ? 1 : 0;
    return count;
}

}  // namespace GameTesting
