#pragma once
#include <string_view>

#include "engine/core/Ref.h"
#include "sdk/AttributionManager.h"
#include "sdk/GameAnalyticsManager.h"

namespace QuillSDK::Internal {

/// Fans every analytics call out to the SDK layer's back-ends: the game-analytics manager always,
/// the attribution manager when its start-up object exists. Runs the install and launch flow.
class AnalyticsManager {
public:
    /// Stored setting: 1 once the install events were sent.
    static constexpr const char* AppInstalledKey = "AppInstalledEventFired";

    /// With consent: takes the attribution manager when its object exists, initialises every
    /// manager, sends the install events on the very first run and the launch events on every run,
    /// then reports the app as activated to the social service. Without consent nothing is
    /// initialised and no event is sent.
    void Initialize(bool consent);
    /// Whether `Initialize` ran with consent.
    bool IsInitialized() const { return initialized_; }

    void InterstitialShowed(std::string_view revenue, std::string_view adUnitIdentifier,
                            std::string_view countryCode, std::string_view networkName);
    void RewardVideoValidated(std::string_view revenue, std::string_view adUnitIdentifier,
                              std::string_view countryCode, std::string_view networkName);
    void BannerLoaded(std::string_view revenue, std::string_view adUnitIdentifier, std::string_view countryCode,
                      std::string_view networkName);
    void SendAttResult(std::string_view value);
    void LevelStarted(std::string_view level);
    void LevelPassed(std::string_view level);
    void LevelFailed(std::string_view level);
    void CustomEvent(std::string_view eventName);
    void CustomEvent(std::string_view eventName, float eventValue);

    GameAnalyticsManager& GameAnalytics() { return gameAnalytics_; }
    /// The attribution manager in use, or nullptr.
    AttributionManager* Attribution() const { return attribution_.Get(); }

private:
    /// Runs `call` on every manager in use (none before consent was given); a template, so that a
    /// call per ad or level event wraps nothing on the heap.
    template <class Call>
    void ForEach(const Call& call) {
        if (!initialized_) return;
        call(static_cast<IAnalyticsManager&>(gameAnalytics_));
        if (AttributionManager* attribution = attribution_.Get()) call(static_cast<IAnalyticsManager&>(*attribution));
    }
    static void ActivateSocialApp();

    GameAnalyticsManager gameAnalytics_;
    engine::Ref<AttributionManager> attribution_;
    bool initialized_ = false;
};

}  // namespace QuillSDK::Internal
