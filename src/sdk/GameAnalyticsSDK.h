#pragma once
#include "engine/core/Behaviour.h"

namespace QuillSDK {

/// The game-analytics service's own component, on a persistent object made at start-up: it gives
/// the service its frame, so a started remote-settings fetch arrives (one frame after the start).
class GameAnalyticsSDK final : public engine::Behaviour {
public:
    static constexpr const char* ObjectName = "GameAnalytics";

    void Update() override;
};

}  // namespace QuillSDK
