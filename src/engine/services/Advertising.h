#pragma once
#include <functional>

namespace engine::services {

/// The maker's advertising layer as the publisher framework sees it: availability, show requests
/// with completions, the banner. The SDK layer installs its manager at start-up; until then (and in
/// tests that install nothing) no ad is ever available, an interstitial or rewarded video completes
/// at once with false, and a banner request completes at once without showing anything.
class Advertising {
public:
    virtual ~Advertising() = default;

    virtual bool IsInterstitialAvailable() = 0;
    /// Shows an interstitial; `onDone(shown)` runs once, when it ends or is refused.
    virtual void ShowInterstitial(std::function<void(bool shown)> onDone) = 0;
    virtual bool IsRewardedVideoAvailable() = 0;
    /// Shows a rewarded video; `onDone(rewarded)` runs once, with whether the reward was earned.
    virtual void ShowRewardedVideo(std::function<void(bool rewarded)> onDone) = 0;
    /// Asks for the banner; `onDone` runs once it is shown (or at once when there is none).
    virtual void ShowBanner(std::function<void()> onDone) = 0;
    virtual void HideBanner() = 0;
    /// Height of the banner strip in screen pixels, for the safe area.
    virtual int BannerHeight() = 0;

    /// The layer in use: the installed one, else one that has no ads.
    static Advertising& Current();
    /// Routes every later request to `service` (not owned; it must outlive its use); nullptr goes
    /// back to none.
    static void Install(Advertising* service);
};

}  // namespace engine::services
