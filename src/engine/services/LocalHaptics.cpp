/*
 * Records each pulse with the frame's two clocks and logs a line prepared in advance. The one
 * shared instance is built during program start, and a registered reset forgets its pulses. The
 * pulse buffer is reserved once and never given away, which keeps playing free of growth.
 */
#include "engine/services/LocalHaptics.h"

#include <array>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Resets.h"
#include "engine/core/Time.h"

namespace engine::services {

LocalHaptics& LocalHaptics::Shared() {
    static LocalHaptics backEnd;
    return backEnd;
}

LocalHaptics::LocalHaptics() {
    pulses_.reserve(Capacity);
    // The index is cast to the enum, so the array's size must match its enumerators, numbered from
    // 0.
    for (std::size_t k = 0; k < logLines_.size(); ++k)
        logLines_[k] = std::string("Haptic pulse: ") + ToString(static_cast<HapticKind>(k));
}

void LocalHaptics::Play(HapticKind kind) {
    if (pulses_.size() == Capacity) pulses_.erase(pulses_.begin());
    pulses_.push_back({kind, Time::unscaledTime(), Time::time()});
    Log::Info(logLines_[static_cast<std::size_t>(kind)]);
}

std::vector<HapticPulse> LocalHaptics::TakePulses() {
    // Copied, not moved, so the reserved buffer stays here.
    std::vector<HapticPulse> taken(pulses_.begin(), pulses_.end());
    pulses_.clear();
    return taken;
}

namespace {

const Resets::Registrar reset{"engine.services.haptics", [] { LocalHaptics::Shared().Clear(); }, {.after = {"engine.scenes"}}};
/// Made with the program, so that the first pulse of a session allocates nothing.
[[maybe_unused]] const LocalHaptics& madeAtStartUp = LocalHaptics::Shared();

}  // namespace

}  // namespace engine::services
