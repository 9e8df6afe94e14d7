#pragma once
#include <functional>
#include <string_view>

namespace engine {
class Object;
}

namespace engine::services {

/// The contract of an advertising-network adapter, in the order the SDK layer drives it. Every
/// completion runs exactly once, also when the request is refused.
class AdvertisementBase {
public:
    virtual ~AdvertisementBase() = default;

    /// Name of the configuration type the adapter reads ("" when it needs none).
    virtual std::string_view ConfigurationType() const = 0;
    /// The adapter's configuration object, or nullptr.
    virtual const Object* Configuration() const = 0;
    virtual bool IsInitialized() const = 0;

    virtual void Initialize() = 0;
    virtual bool IsInterstitialAvailable() = 0;
    /// `onShown(shown)` when the interstitial ends or is refused.
    virtual void ShowInterstitial(std::function<void(bool shown)> onShown) = 0;
    virtual bool IsRewardedVideoAvailable() = 0;
    /// `onRewardedFinished(rewarded)` with whether the reward was earned.
    virtual void ShowRewardedVideo(std::function<void(bool rewarded)> onRewardedFinished) = 0;
    /// `onShown(shown)` once the banner is up, or refused.
    virtual void ShowBanner(std::function<void(bool shown)> onShown) = 0;
    virtual void HideBanner(std::function<void()> onHidden) = 0;
    /// Opens the network's own test screen, where it has one.
    virtual void ShowTestSuite() = 0;
    /// Asks the player for consent again; `result(granted)`.
    virtual void RefreshUserConsent(std::function<void(bool granted)> result) = 0;
};

}  // namespace engine::services
