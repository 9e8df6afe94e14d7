#pragma once
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/services/HapticPulse.h"
#include "engine/services/Haptics.h"

namespace engine::services {

/// The local back-end of the haptics package: a desktop has no vibrator, so each pulse is logged
/// ("Haptic pulse: HeavyImpact") and kept in memory with its times, for tests and tools. Only the
/// latest `Capacity` pulses are kept, so a long run with continuous feedback stays within a fixed
/// buffer and never allocates after start-up.
class LocalHaptics final : public Haptics {
public:
    static constexpr std::size_t Capacity = 1024;

    /// The one back-end of the application.
    static LocalHaptics& Shared();

    LocalHaptics();

    void Play(HapticKind kind) override;

    /// The pulses kept since the start or the last `Clear` / `TakePulses`, oldest first.
    const std::vector<HapticPulse>& Pulses() const { return pulses_; }
    /// The kept pulses, oldest first, forgetting them.
    std::vector<HapticPulse> TakePulses();
    void Clear() { pulses_.clear(); }

private:
    std::vector<HapticPulse> pulses_;
    /// The log line of each kind, made with the back-end so that a pulse formats nothing.
    std::array<std::string, 5> logLines_;
};

}  // namespace engine::services
