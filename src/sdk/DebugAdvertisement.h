#pragma once
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/services/AdvertisementBase.h"

namespace QuillSDK {

class DebugInterstitial;

/// The editor-preview advertising adapter: every ad is available; an interstitial or rewarded video
/// is the screen "Debug/DebugInterstitial", a banner only the SDK layer's background strip.
class DebugAdvertisement final : public engine::services::AdvertisementBase {
public:
    static constexpr const char* InterstitialText =
        "This is an interstitial debug UI for Editor Preview Purpose\n Hide Timer : {0}s";
    static constexpr const char* RewardedText =
        "This is a rewarded video debug UI for Editor Preview Purpose \n Hide Timer : {0}s";

    std::string_view ConfigurationType() const override { return {}; }
    const engine::Object* Configuration() const override { return nullptr; }
    bool IsInitialized() const override { return initialized_; }
    void Initialize() override;
    bool IsInterstitialAvailable() override { return true; }
    void ShowInterstitial(std::function<void(bool shown)> onShown) override;
    bool IsRewardedVideoAvailable() override { return true; }
    void ShowRewardedVideo(std::function<void(bool rewarded)> onRewardedFinished) override;
    void ShowBanner(std::function<void(bool shown)> onShown) override;
    void HideBanner(std::function<void()> onHidden) override;
    void ShowTestSuite() override;
    void RefreshUserConsent(std::function<void(bool granted)> result) override;

private:
    /// Puts up the debug screen with `message`; `onDone(false)` at once when it can't be made. The
    /// screen is made from its template once and kept (hidden) between ads, so an ad at the end of a
    /// level does not build a whole screen in that frame.
    void ShowScreen(std::string_view message, std::function<void(bool)> onDone);
    /// A screen from its template, switched off and kept across scene loads; nullptr (logged) when the
    /// template is missing or wrong.
    static DebugInterstitial* MakeScreen();

    bool initialized_ = false;
    engine::Ref<DebugInterstitial> screen_;
};

}  // namespace QuillSDK
