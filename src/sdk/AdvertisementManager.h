#pragma once
#include <functional>
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"
#include "engine/services/Advertising.h"
#include "engine/ui/Image.h"

namespace QuillSDK {

/// The SDK layer's advertisement component on the "TarvoSDK" object, and the game's advertising
/// service while it lives (`engine::services::Advertising::Current()`). Forwards to the internal
/// manager and keeps the background strip behind the banner (a persistent copy of the resource
/// template "BannerBackground", `BannerHeight` pixels high), shown while the banner is.
class AdvertisementManager final : public engine::Behaviour, public engine::services::Advertising {
public:
    /// Initialises the internal manager and through it the network adapter.
    void Initialize();

    bool IsInterstitialAvailable() override;
    void ShowInterstitial(std::function<void(bool shown)> onDone) override;
    bool IsRewardedVideoAvailable() override;
    void ShowRewardedVideo(std::function<void(bool rewarded)> rewardedFinished) override;
    /// Waits until the adapter is initialised, then asks for the banner; once it is shown the strip
    /// comes up and `onDone` runs. Without an adapter `onDone` runs at once and nothing shows.
    void ShowBanner(std::function<void()> onDone) override;
    /// The same, the strip painted `bannerColor`.
    void ShowBanner(engine::Color bannerColor, std::function<void()> onDone);
    void HideBanner() override;
    int BannerHeight() override;
    void ShowTestSuite();

    bool BannerDisplayed() const { return _bannerDisplayed; }
    /// The strip's object and its image; empty when the template is missing.
    engine::SceneObject* BannerBackground() const { return bannerBackground_.Get(); }
    engine::Image* BannerBackroundImage() const { return bannerBackroundImage_.Get(); }

    void Awake() override;
    void OnDestroy() override;

private:
    void RequestBanner(std::optional<engine::Color> bannerColor, std::function<void()> onDone);
    /// The end of a banner request: the strip shown (painted `bannerColor`) if the banner was, then `onDone`.
    void BannerShown(bool displayed, const std::optional<engine::Color>& bannerColor, const std::function<void()>& onDone);
    void SetBannerDisplayed(bool displayed);

    /// The banner request in flight, one at a time, kept here so that the completion handed down
    /// holds only a reference to this component (a periodic re-request allocates nothing); a
    /// request made while one is in flight carries its own.
    bool bannerRequestPending_ = false;
    std::optional<engine::Color> pendingBannerColor_;
    std::function<void()> pendingBannerDone_;

    bool _bannerDisplayed = false;
    engine::Ref<engine::SceneObject> bannerBackground_;
    engine::Ref<engine::Image> bannerBackroundImage_;
};

}  // namespace QuillSDK
