#pragma once
#include "engine/core/Behaviour.h"
#include "engine/services/Attribution.h"
#include "sdk/IAnalyticsManager.h"

namespace QuillSDK {

/// The analytics back-end of the attribution service, on its own persistent object made at start-up:
/// install, launch, ad impressions and the tracking-permission answer as attribution events. Level
/// and design events are not the attribution service's business: they are only logged.
class AttributionManager final : public engine::Behaviour, public IAnalyticsManager {
public:
    /// Name of the persistent object the start-up makes for it.
    static constexpr const char* ObjectName = "AttributionManager";

    AttributionManager();

    bool IsInitialized() const override { return initialized_; }
    /// Starts the service with the platform's key and app id, then begins tracking.
    void Initialize() override;
    void InterstitialShowed(std::string_view revenue, std::string_view adUnitIdentifier,
                            std::string_view countryCode, std::string_view networkName) override;
    void RewardVideoValidated(std::string_view revenue, std::string_view adUnitIdentifier,
                              std::string_view countryCode, std::string_view networkName) override;
    void BannerLoaded(std::string_view revenue, std::string_view adUnitIdentifier, std::string_view countryCode,
                      std::string_view networkName) override;
    void ApplicationInstalled() override;
    void ApplicationSession() override;
    void SendAttResult(std::string_view value) override;
    void LevelStarted(std::string_view level) override;
    void LevelPassed(std::string_view level) override;
    void LevelFailed(std::string_view level) override;
    void CustomEvent(std::string_view eventName) override;
    void CustomEvent(std::string_view eventName, float eventValue) override;

private:
    void AdWatched(std::string_view eventName, std::string_view placement, std::string_view revenue,
                   std::string_view adUnitIdentifier, std::string_view countryCode, std::string_view networkName);
    static void NotSent(std::string_view what);

    bool initialized_ = false;
    /// The parameters of the last ad record, with and without a revenue, their entries made with the
    /// manager: refilled for the next one, so a banner re-request builds nothing on the heap.
    engine::services::Attribution::Parameters adParameters_;
    engine::services::Attribution::Parameters adParametersWithRevenue_;
};

}  // namespace QuillSDK
