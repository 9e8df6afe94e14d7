#pragma once
#include <string_view>

namespace QuillSDK {

/// One analytics back-end as the SDK layer fans events out to it. Ad events carry the revenue, ad
/// unit, country and network of the impression (empty where the network tells none).
class IAnalyticsManager {
public:
    virtual ~IAnalyticsManager() = default;

    virtual bool IsInitialized() const = 0;
    virtual void Initialize() = 0;
    virtual void InterstitialShowed(std::string_view revenue, std::string_view adUnitIdentifier,
                                    std::string_view countryCode, std::string_view networkName) = 0;
    virtual void RewardVideoValidated(std::string_view revenue, std::string_view adUnitIdentifier,
                                      std::string_view countryCode, std::string_view networkName) = 0;
    virtual void BannerLoaded(std::string_view revenue, std::string_view adUnitIdentifier,
                              std::string_view countryCode, std::string_view networkName) = 0;
    /// The first launch after install.
    virtual void ApplicationInstalled() = 0;
    /// Every launch.
    virtual void ApplicationSession() = 0;
    /// The player's answer to the tracking permission prompt.
    virtual void SendAttResult(std::string_view value) = 0;
    virtual void LevelStarted(std::string_view level) = 0;
    virtual void LevelPassed(std::string_view level) = 0;
    virtual void LevelFailed(std::string_view level) = 0;
    virtual void CustomEvent(std::string_view eventName) = 0;
    virtual void CustomEvent(std::string_view eventName, float eventValue) = 0;
};

}  // namespace QuillSDK
