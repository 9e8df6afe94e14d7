#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/services/AdvertisementBase.h"

namespace QuillSDK::Internal {

/// The SDK layer's own advertising gate in front of the network adapter (which may be absent): a
/// second interstitial gap of `InterstitialDelay` seconds of device time (`engine::WallClock`) since
/// the last interstitial or rewarded video ended, and the analytics of every shown ad. Without an
/// adapter nothing is available and every request completes at once, refused.
class AdvertisementManager final : public engine::services::AdvertisementBase {
public:
    explicit AdvertisementManager(std::unique_ptr<engine::services::AdvertisementBase> advertisement);

    bool HasAdapter() const { return _advertisement != nullptr; }

    std::string_view ConfigurationType() const override;
    const engine::Object* Configuration() const override;
    bool IsInitialized() const override;
    void Initialize() override;
    bool IsInterstitialAvailable() override;
    void ShowInterstitial(std::function<void(bool shown)> onShown) override;
    bool IsRewardedVideoAvailable() override;
    void ShowRewardedVideo(std::function<void(bool rewarded)> onRewardedFinished) override;
    /// A shown banner is reported to analytics (`BannerLoaded`) before `onShown(true)`.
    void ShowBanner(std::function<void(bool shown)> onShown) override;
    void HideBanner(std::function<void()> onHidden) override;
    void ShowTestSuite() override;
    void RefreshUserConsent(std::function<void(bool granted)> result) override;

    /// Device time at which the last interstitial or rewarded video ended; empty before the first.
    std::optional<std::int64_t> LastInterstitialShowed() const { return _shared->lastShowed; }

private:
    struct Shared;
    /// A request of one kind in flight, one at a time: the caller's completion is kept here so that
    /// the completion handed down holds only a pointer to this (a request allocates nothing); a
    /// request made while one is in flight carries its own.
    struct KeptRequest {
        std::function<void(bool)> completion;
        /// Set while the request is in flight: keeps the shared state alive for its completion.
        std::shared_ptr<Shared> alive;
    };
    /// Shared with the completions handed to the adapter, which may end after this manager is gone.
    struct Shared {
        std::optional<std::int64_t> lastShowed;
        KeptRequest interstitial;
        /// The periodic banner re-request allocates nothing either.
        KeptRequest banner;
    };
    /// Hands `show` the completion of `onShown`, kept in `request` when none of its kind is in flight;
    /// `Ended(shared, shown, onShown)` is what every end of the request does.
    template <auto Ended, class Show>
    void ShowKept(KeptRequest& request, std::function<void(bool)> onShown, Show show);
    /// What every interstitial's end does: the gap restarts, a shown ad is reported, then `onShown`.
    static void InterstitialEnded(Shared& shared, bool shown, const std::function<void(bool)>& onShown);
    /// What every banner request's end does: a shown banner is reported, then `onShown`.
    static void BannerEnded(Shared& shared, bool shown, const std::function<void(bool)>& onShown);

    std::unique_ptr<engine::services::AdvertisementBase> _advertisement;
    std::shared_ptr<Shared> _shared = std::make_shared<Shared>();
};

}  // namespace QuillSDK::Internal
