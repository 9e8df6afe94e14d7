#include "engine/services/LocalHaptics.h"

#include <array>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Resets.h"
#include "engine/core/Time.h"

namespace engine::services {
namespace {

/// The log line of each kind, built once so that a pulse formats nothing.
const std::string& LogLine(HapticKind kind) {
    static const std::array<std::string, 5> lines = [] {
        std::array<std::string, 5> built;
        for (int k = 0; k < 5; ++k)
            built[k] = std::string("Haptic pulse: ") + ToString(static_cast<HapticKind>(k));
        return built;
    }();
    return lines[static_cast<std::size_t>(kind)];
}

}  // namespace

LocalHaptics& LocalHaptics::Shared() {
    static LocalHaptics backEnd;
    return backEnd;
}

LocalHaptics::LocalHaptics() { pulses_.reserve(Capacity); }

void LocalHaptics::Play(HapticKind kind) {
    if (pulses_.size() == Capacity) pulses_.erase(pulses_.begin());
    pulses_.push_back({kind, Time::unscaledTime(), Time::time()});
    Log::Info(LogLine(kind));
}

std::vector<HapticPulse> LocalHaptics::TakePulses() {
    std::vector<HapticPulse> taken(pulses_.begin(), pulses_.end());
    pulses_.clear();
    return taken;
}

namespace {

const Resets::Registrar reset{"engine.services.haptics", [] { LocalHaptics::Shared().Clear(); }, {.after = {"engine.scenes"}}};

}  // namespace

}  // namespace engine::services
