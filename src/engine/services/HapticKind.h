#pragma once

namespace engine::services {

/// The feedback patterns the haptics package can play: two notifications and three impact strengths.
enum class HapticKind { Success, Failure, LightImpact, MediumImpact, HeavyImpact };

/// "Success", "Failure", "LightImpact", "MediumImpact", "HeavyImpact".
const char* ToString(HapticKind kind);

}  // namespace engine::services
