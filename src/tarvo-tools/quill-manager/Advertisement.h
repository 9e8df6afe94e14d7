#pragma once
#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

#include "brisk/patterns/Singleton.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/signals/Event.h"
#include "tarvo-tools/touch-input/FingerTouch.h"
#include "tarvo-tools/touch-input/TouchEvent.h"

namespace TarvoTools::QuillManager {

class LoadingAdsBackground;

/// Stands between the game and the advertising layer: paces interstitials (a minimum wall-clock gap
/// between ads, automatic ones after the player went idle), keeps the banner up by re-requesting it,
/// publishes availability changes as events, covers the screen while an ad runs and reports every ad
/// decision as a design event. Events wired in content call its operations (`Initialize` included);
/// the game's own code never does.
class Advertisement : public BriskKit::DesignPatterns::Singleton<Advertisement> {
public:
    /// Wired in content; code may listen too.
    using Event = engine::Event<>;
    using Callback = std::function<void()>;
    /// Receives whether the reward was earned.
    using RewardedCallback = std::function<void(bool)>;

    /// Prefix of every diagnostic log line.
    static constexpr std::string_view LogPrefix = "[EasyQuillAdvertisement] ";
    /// Placement of a request that names none.
    static constexpr std::string_view UndefinedPlacement = "Undefined";

    /// Start the banner loop after `Initialize`.
    bool showBannerAtStart = true;
    /// Seconds, on the unscaled clock, before the first banner request.
    float showBannerAtStartDelay = 5.0f;
    /// Seconds between forced banner re-requests.
    float showBannerRetryEvery = 15.0f;
    /// The re-request loop stops once it has re-requested more than this many times.
    float showBannerRetryMax = std::numeric_limits<float>::infinity();
    /// Send the ad design events.
    bool sendEvent = true;
    /// Cover the screen with the `LoadingAdsBackground` found under this object while an ad runs.
    bool displayBackgroundForAds = true;

    /// Banner state as last published (one frame after the request).
    bool isBannerDisplayed = false;
    /// Banner state as last requested.
    bool bIsBannerDisplayed = false;
    Event OnBannerDisplayed;
    Event OnBannerNotDisplayed;

    bool isInterstitialAvailable = false;
    bool bIsInterstitialAvailable = false;
    Event OnInterstitialAvailable;
    Event OnInterstitialNotAvailable;
    Event OnInterstitialShow;
    Event OnInterstitialHide;

    bool isRewardedVideoAvailable = false;
    bool bIsRewardedVideoAvailable = false;
    Event OnRewardedVideoAvailable;
    Event OnRewardedVideoNotAvailable;
    Event OnRewardedShow;
    Event OnRewardedHide;

    /// Minimum wall-clock seconds between the end of one ad and a paced interstitial (remote "InterEvery").
    static inline int showAdsEvery = 30;
    /// Unix seconds (UTC) when the last ad ended, or when `Initialize` ran.
    std::int64_t lastAdsAt = 0;
    /// The cover, empty when there is none.
    engine::Ref<LoadingAdsBackground> loadingAdsBackground;

    /// Automatic interstitials switched on (`SetAutoAds`).
    bool autoAds = false;
    /// Placement of the automatic interstitials.
    std::string autoAdsPlacement = "undefined";
    /// Global switch of the automatic interstitials (remote "AutoAds").
    static inline bool autoAdsEnable = true;
    /// Idle seconds on the game clock before an automatic interstitial (remote "AutoAdsEvery").
    static inline float autoAdsEvery = 30.0f;
    /// Game-clock time of the last touch or return to the app.
    float autoAdsLastInteraction = 0.0f;
    /// An automatic interstitial is on screen.
    bool autoAdsDisplayed = false;
    /// Keep the screen awake while automatic ads are on (remote "AutoAdsForce").
    static inline bool autoAdsForceNoSleep = true;

    /// Write the diagnostic log lines (set from the build type at creation).
    bool debugEnableLog = false;
    /// Behave as if ads were switched off: interstitials skipped, rewarded videos granted.
    bool debugNoAds = false;

    bool IsBannerDisplayed() const { return isBannerDisplayed; }
    bool IsInterstitialAvailable() const { return isInterstitialAvailable; }
    bool IsRewardedVideoAvailable() const { return isRewardedVideoAvailable; }
    bool DebugNoAds() const { return debugNoAds; }

    /// One-time start (later calls do nothing): finds the cover, listens to touches, starts the wall-clock gap and, if asked,
    /// the banner loop.
    void Initialize();

    /// A paced interstitial at placement "Undefined".
    template <std::invocable F>
    void ShowInterstitial(F&& _callback) {
        ShowInterstitial(false, UndefinedPlacement, Callback(std::forward<F>(_callback)));
    }
    void ShowInterstitial(std::string_view _placement, Callback _callback = {}) {
        ShowInterstitial(false, _placement, std::move(_callback));
    }
    /// Keeps a literal placement from converting to the `bool` of the overload below.
    void ShowInterstitial(const char* _placement, Callback _callback = {}) {
        ShowInterstitial(std::string_view(_placement), std::move(_callback));
    }
    /// Shows an interstitial if one is available and the wall-clock gap has passed (`_force` skips
    /// the gap only). `_callback` runs once: at once when refused, else when the ad ends or the player
    /// closes the cover. It carries no result; `OnInterstitialShow` tells that an ad started.
    void ShowInterstitial(bool _force = false, std::string_view _placement = UndefinedPlacement, Callback _callback = {});

    void ShowRewardedVideo(RewardedCallback _callback) { ShowRewardedVideo(UndefinedPlacement, std::move(_callback)); }
    /// Shows a rewarded video. `_callback` gets, once, whether the reward was earned: false at once
    /// when none is available or when the player closes the cover first, true at once with `debugNoAds`.
    void ShowRewardedVideo(std::string_view _placement = UndefinedPlacement, RewardedCallback _callback = {});
    /// Records that a rewarded offer is on screen (log and events only).
    void ProposeRewardedVideo(std::string_view _placement = UndefinedPlacement);

    /// Requests the banner; without `_force`, only when it is not displayed, and with the event.
    void ShowBanner(bool _force = false);
    void HideBanner();
    /// Requests the banner, then re-requests it every `showBannerRetryEvery` seconds (replacing an
    /// earlier loop).
    void ShowBannerRetryAuto();

    /// Switches automatic interstitials on or off; on restarts the idle wait.
    void SetAutoAds(bool _value, std::string_view _placement = UndefinedPlacement);

    /// Current UTC time of the device in whole Unix seconds (`engine::WallClock`: simulated in runs
    /// without a window, so the gap between ads elapses with the frames).
    static std::int64_t AdsTime();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool hasFocus) override;

private:
    /// The caller's callback of one ad, shared by the ad's completion and the cover's close button so
    /// that whichever comes first releases it and the other finds it gone.
    template <class... Args>
    struct Held {
        std::function<void(Args...)> callback;
        /// The player closed the cover: the cover no longer belongs to this ad.
        bool coverClosed = false;

        void Release(Args... args) {
            if (auto release = std::exchange(callback, nullptr)) release(args...);
        }
    };

    void OnTouchDown(const TouchInput::FingerTouch& finger);
    void Log(std::string_view line) const;
    void LogPlacement(std::string_view line, std::string_view placement) const;
    void SendEvent(std::string_view eventName) const;
    /// "AdsEstimation:" + kind + ":" + step, then the same for the placement.
    void SendPlacementEvents(std::string_view kind, std::string_view step, std::string_view placement) const;
    void PublishBanner();
    void PollAvailability();
    void UpdateAutoAds();
    bool GapPassed() const;
    /// Puts the cover up, if there is one, with `close` for its button.
    void RaiseCover(Callback close);
    void LowerCover();
    /// What every ad's end does first: the gap restarts, then `onHide` is raised.
    void AdEnded(Event& onHide);
    /// The adapter's answer to an interstitial: logged, the gap restarted, the caller's callback
    /// released, the cover lowered unless the player closed it, the events sent.
    void InterstitialEnded(Held<>& held, std::string_view placement);

    bool initialized = false;
    TouchInput::TouchEvent<const TouchInput::FingerTouch&>::Token touchToken = 0;
    bool touchSubscribed = false;
    engine::Tween bannerStartCall;
    engine::Sequence bannerRetry;
    int bannerRetryCount = 0;
    /// The interstitial in flight that carries no callback of the caller (the one a level's end
    /// asks for), kept here so that what is handed down holds only a reference to this component
    /// and showing it allocates nothing; one with a callback, or asked for while this one is up,
    /// carries its own.
    bool keptInterstitialPending_ = false;
    Held<> keptInterstitial_;
    std::string keptInterstitialPlacement_;
};

}  // namespace TarvoTools::QuillManager
