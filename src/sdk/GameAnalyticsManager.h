#pragma once
#include "sdk/IAnalyticsManager.h"

namespace QuillSDK {

/// The analytics back-end of the game-analytics service: progression, design and ad events, the
/// first-launch and launch-count design events ("FirstAppLaunch", "AppLaunch") kept in stored
/// settings, and the service start that begins the remote-settings fetch.
class GameAnalyticsManager final : public IAnalyticsManager {
public:
    /// Stored settings: 1 until the first launch was reported, then 0; launches reported so far.
    static constexpr const char* FirstLaunchKey = "FirstLaunch";
    static constexpr const char* SessionCountKey = "SessionCount";

    bool IsInitialized() const override { return initialized_; }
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
    bool initialized_ = false;
};

}  // namespace QuillSDK
