#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "sdk/LevelRecord.h"

namespace QuillSDK {

/// The SDK layer's analytics component on the "TarvoSDK" object: starts the analytics back-ends
/// with the player's consent and forwards level and design events to them. The game reports its
/// levels through the publisher's analytics; these calls are for code that talks to the SDK directly.
class AnalyticsManager final : public engine::Behaviour {
public:
    /// Reads the consent from the cross-promotion manager and initialises the internal manager.
    void Initialize();
    void LevelStarted(std::string_view level);
    void LevelPassed(std::string_view level);
    void LevelFailed(std::string_view level);
    void CustomEvent(std::string_view eventName);
    void CustomEvent(std::string_view eventName, float eventValue);
    /// The record of level `number` ("Level_0001" for 1), made on first request.
    LevelRecord& GetLevel(std::int32_t number);
    /// The record of the level called `name`, made on first request.
    LevelRecord& GetLevel(const std::string& name);

private:
    std::map<std::string, LevelRecord, std::less<>> levels_;
};

}  // namespace QuillSDK
