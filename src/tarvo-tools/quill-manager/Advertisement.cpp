/*
 * Decides when interstitials, rewarded videos and the banner are requested from the advertising
 * service, and turns the answers into events, log lines and analytics. Initialize hooks up touches
 * and starts the ad gap; Update then publishes banner and availability changes before it considers
 * an automatic interstitial. Both full-screen kinds raise the optional cover, announce the start,
 * make the request, and on the answer stamp lastAdsAt, release the caller's callback and lower a
 * cover still up. That stamp is shared, so a rewarded video also delays the next paced
 * interstitial. Delayed handlers hold a Ref and look the component up again before using it.
 */
#include "tarvo-tools/quill-manager/Advertisement.h"

#include <memory>
#include <string>
#include <utility>

#include "brisk/time/BriskTime.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Resets.h"
#include "engine/core/WallClock.h"
#include "engine/input/Screen.h"
#include "engine/services/Advertising.h"
#include "engine/tween/Tweens.h"
#include "tarvo-tools/core/build/BuildSetting.h"
#include "tarvo-tools/core/remote/RemoteConfigAttribute.h"
#include "tarvo-tools/menus/utils/SafeArea.h"
#include "tarvo-tools/quill-manager/Analytics.h"
#include "tarvo-tools/quill-manager/EventNames.h"
#include "tarvo-tools/quill-manager/LoadingAdsBackground.h"
#include "tarvo-tools/touch-input/TouchInputHandler.h"

namespace TarvoTools::QuillManager {

namespace {

using RemoteConfigs::RemoteConfigAttribute;

const RemoteConfigAttribute interEvery{"InterEvery", "Minimal time before interstitial", &Advertisement::showAdsEvery};
const RemoteConfigAttribute autoAdsEnable{"AutoAds", "Enable auto ads", &Advertisement::autoAdsEnable};
const RemoteConfigAttribute autoAdsEvery{"AutoAdsEvery", "Minimal afk time before an auto ads start",
                                         &Advertisement::autoAdsEvery};
// SetAutoAds reads this flag when it is called, so a changed value takes effect at the next call
// that switches automatic ads on.
const RemoteConfigAttribute autoAdsForce{"AutoAdsForce", "Force no sleep when auto ads are enabled",
                                         &Advertisement::autoAdsForceNoSleep};

engine::services::Advertising& Sdk() { return engine::services::Advertising::Current(); }

}  // namespace

std::int64_t Advertisement::AdsTime() { return engine::WallClock::UnixSeconds(); }

void Advertisement::Awake() {
    Singleton::Awake();
    // A placement name of up to 32 characters fits without growing the buffer when
    // ShowInterstitial assigns it; a longer one still works but allocates.
    keptInterstitialPlacement_.reserve(32);
    // Rewarded buttons listen while they are shown, first on a lose screen in play.
    OnRewardedVideoAvailable.PrepareListeners();
    OnRewardedVideoNotAvailable.PrepareListeners();
    using Core::Build::BuildTypes;
    const Core::Build::BuildSetting* build = Core::Build::BuildSetting::Instance();
    if (!build) return;  // no build settings asset: the flags keep their values
    const BuildTypes type = build->BuildType();
    // With a build asset present both flags are overwritten, so values set earlier survive only
    // when there is none.
    debugEnableLog = type == BuildTypes::Development;
    debugNoAds = type == BuildTypes::UA;
}

void Advertisement::Initialize() {
    // A second run would add another touch listener and lose the first token, which OnDestroy
    // needs to remove it.
    if (initialized) return;
    initialized = true;
    if (displayBackgroundForAds)
        loadingAdsBackground = sceneObject().GetComponentInChildren<LoadingAdsBackground>(true);

    engine::Ref<Advertisement> self(this);
    touchToken = TouchInput::TouchInputHandler::TOUCH_MANAGER().OnTouchDown.Add([self](const TouchInput::FingerTouch& finger) {
        if (Advertisement* ads = self.Get()) ads->OnTouchDown(finger);
    });
    touchSubscribed = true;

    // The gap counts from here, so the first paced interstitial also has to wait showAdsEvery
    // seconds.
    lastAdsAt = AdsTime();

    if (showBannerAtStart) {
        bannerStartCall = engine::Tweens::DelayedCall(showBannerAtStartDelay, [self] {
                              if (Advertisement* ads = self.Get()) ads->ShowBannerRetryAuto();
                          });
        // Unscaled time lets the delay run on while the game is paused through its time scale.
        bannerStartCall.SetUpdate(true);
    }
}

void Advertisement::OnDestroy() {
    Singleton::OnDestroy();
    // Initialize may never have run, in which case there is no valid token to remove.
    if (touchSubscribed) TouchInput::TouchInputHandler::TOUCH_MANAGER().OnTouchDown.Remove(touchToken);
    touchSubscribed = false;
    bannerStartCall.Kill();
    bannerRetry.Kill();
}

// PollAvailability must come before UpdateAutoAds, which reads the interstitial flag it refreshes.
void Advertisement::Update() {
    PublishBanner();
    PollAvailability();
    UpdateAutoAds();
}

// Compares the requested state with the published one and raises an event only when they differ,
// so repeated forced requests for a banner already up notify nobody.
void Advertisement::PublishBanner() {
    if (bIsBannerDisplayed == isBannerDisplayed) return;
    isBannerDisplayed = bIsBannerDisplayed;
    if (isBannerDisplayed) {
        Log("[Banner] Shown");
        OnBannerDisplayed.Invoke();
        // The height is read at publication and handed to the safe area; hiding the banner passes
        // 0 to give the space back.
        Menus::Utils::SafeArea::AdsHeightChanged(static_cast<float>(Sdk().BannerHeight()));
    } else {
        Log("[Banner] Hidden");
        OnBannerNotDisplayed.Invoke();
        Menus::Utils::SafeArea::AdsHeightChanged(0.0f);
    }
}

// Asks the service every frame but raises events only on a change. Both flags start false, so a
// service with nothing loaded raises no "not available" event at the start.
void Advertisement::PollAvailability() {
    bIsInterstitialAvailable = Sdk().IsInterstitialAvailable();
    if (bIsInterstitialAvailable != isInterstitialAvailable) {
        isInterstitialAvailable = bIsInterstitialAvailable;
        Log(isInterstitialAvailable ? "[Interstitial] Available" : "[Interstitial] Not Available");
        (isInterstitialAvailable ? OnInterstitialAvailable : OnInterstitialNotAvailable).Invoke();
    }
    bIsRewardedVideoAvailable = Sdk().IsRewardedVideoAvailable();
    if (bIsRewardedVideoAvailable != isRewardedVideoAvailable) {
        isRewardedVideoAvailable = bIsRewardedVideoAvailable;
        Log(isRewardedVideoAvailable ? "[Rewarded] Available" : "[Rewarded] Not Available");
        (isRewardedVideoAvailable ? OnRewardedVideoAvailable : OnRewardedVideoNotAvailable).Invoke();
    }
}

void Advertisement::UpdateAutoAds() {
    if (!autoAdsEnable || !autoAds || autoAdsDisplayed || !isInterstitialAvailable) return;
    // Both waits must be over, on different clocks: idle time on the game clock and the ad gap on
    // the wall clock. With autoAdsEvery 30 and the last touch at 100, the idle test fails at 130
    // and passes just after it.
    if (!(BriskTime::Current() > autoAdsLastInteraction + autoAdsEvery) || !GapPassed()) return;
    // Set before the request, because a refusal runs the callback within the call; set afterwards,
    // the flag would stay true and block later automatic ads.
    autoAdsDisplayed = true;
    engine::Ref<Advertisement> self(this);
    // The gap was checked above, so the request is forced. The callback restarts the idle wait
    // even after a refusal, which keeps a refused request from being repeated on the next frame.
    ShowInterstitial(true, autoAdsPlacement, [self] {
        if (Advertisement* ads = self.Get()) {
            ads->autoAdsDisplayed = false;
            ads->autoAdsLastInteraction = BriskTime::Current();
        }
    });
}

// The comparison is strict on whole seconds: with lastAdsAt 1000 and a gap of 30, second 1030 is
// still too early and 1031 passes.
bool Advertisement::GapPassed() const { return lastAdsAt + showAdsEvery < AdsTime(); }

void Advertisement::OnTouchDown(const TouchInput::FingerTouch& /*finger*/) {
    autoAdsLastInteraction = BriskTime::Current();
}

void Advertisement::OnApplicationFocus(bool hasFocus) {
    // Time spent away from the app must not count as idling, or an automatic ad could start right
    // on return.
    if (hasFocus) autoAdsLastInteraction = BriskTime::Current();
}

void Advertisement::ShowInterstitial(bool _force, std::string_view _placement, Callback _callback) {
    // Availability is asked of the service directly, since the polled flag may be a frame old. A
    // refusal still runs the callback, so callers can continue their flow from it in either case.
    if (debugNoAds || !Sdk().IsInterstitialAvailable() || !(_force || GapPassed())) {
        if (_callback) _callback();
        return;
    }
    LogPlacement("[Interstitial] Show -> PLACEMENT ", _placement);
    SendPlacementEvents("Interstitial", "Show", _placement);

    engine::Ref<Advertisement> self(this);
    // Only one request at a time can use the kept members. One with a callback, or one made while
    // they are in use, takes the shared path below.
    if (!_callback && !keptInterstitialPending_) {
        keptInterstitialPending_ = true;
        keptInterstitial_.coverClosed = false;
        // Copied because the view may point at text that is gone by the time the ad ends.
        keptInterstitialPlacement_.assign(_placement);
        // The cover goes up before the request: the advertising layer may answer within the call.
        RaiseCover([self] {
            if (Advertisement* ads = self.Get()) ads->keptInterstitial_.coverClosed = true;
        });
        OnInterstitialShow.Invoke();
        Sdk().ShowInterstitial([self](bool /*shown*/) {
            Advertisement* ads = self.Get();
            if (!ads) return;
            // The pending flag is cleared only afterwards: a listener of OnInterstitialHide may
            // ask for another ad, and that request must not overwrite the placement still needed
            // for the completion events.
            ads->InterstitialEnded(ads->keptInterstitial_, ads->keptInterstitialPlacement_);
            ads->keptInterstitialPending_ = false;
        });
        return;
    }
    // Shared by the cover's close handler and the ad's answer, so it lives until both have let go
    // of it.
    auto held = std::make_shared<Held<>>();
    held->callback = std::move(_callback);
    RaiseCover([held] {
        // Marked before the release, so the state is already right if the caller's callback starts
        // something new.
        held->coverClosed = true;
        held->Release();
    });
    OnInterstitialShow.Invoke();
    Sdk().ShowInterstitial([self, held, placement = std::string(_placement)](bool /*shown*/) {
        // The caller is answered even when this component is gone; only the logging, events and
        // cover handling are dropped.
        if (Advertisement* ads = self.Get())
            ads->InterstitialEnded(*held, placement);
        else
            held->Release();
    });
}

void Advertisement::InterstitialEnded(Held<>& held, std::string_view placement) {
    LogPlacement("[Interstitial] Completed -> PLACEMENT ", placement);
    // The gap restarts before the callback is released, so a paced request made from that callback
    // already sees the new lastAdsAt.
    AdEnded(OnInterstitialHide);
    held.Release();
    // After the player closed the cover, it may have been raised again for another ad, which this
    // answer must not uncover.
    if (!held.coverClosed) LowerCover();
    SendPlacementEvents("Interstitial", "Completed", placement);
}

// The ad gap is not checked here, but the end of the video restarts it for interstitials.
void Advertisement::ShowRewardedVideo(std::string_view _placement, RewardedCallback _callback) {
    if (debugNoAds) {
        if (_callback) _callback(true);
        return;
    }
    if (!Sdk().IsRewardedVideoAvailable()) {
        if (_callback) _callback(false);
        return;
    }
    const std::string placement(_placement);
    LogPlacement("[Rewarded] Show -> PLACEMENT ", placement);
    SendPlacementEvents("Rewarded", "Show", placement);

    auto held = std::make_shared<Held<bool>>();
    held->callback = std::move(_callback);
    engine::Ref<Advertisement> self(this);
    RaiseCover([held] {
        held->coverClosed = true;
        // Closing the cover first settles the answer as false; a reward reported later reaches the
        // log and the events but not the caller.
        held->Release(false);
    });
    OnRewardedShow.Invoke();
    Sdk().ShowRewardedVideo([self, held, placement](bool rewarded) {
        Advertisement* ads = self.Get();
        if (!ads) {
            held->Release(rewarded);
            return;
        }
        ads->LogPlacement(rewarded ? "[Rewarded] Completed -> PLACEMENT " : "[Rewarded] Cancelled -> PLACEMENT ", placement);
        ads->AdEnded(ads->OnRewardedHide);
        held->Release(rewarded);
        if (!held->coverClosed) ads->LowerCover();
        ads->SendPlacementEvents("Rewarded", rewarded ? "Completed" : "Cancelled", placement);
    });
}

void Advertisement::RaiseCover(Callback close) {
    // Without a cover the close handler is dropped, and the callback then waits for the ad's own
    // answer.
    if (LoadingAdsBackground* cover = loadingAdsBackground.Get()) cover->Activate(std::move(close));
}

void Advertisement::LowerCover() {
    if (LoadingAdsBackground* cover = loadingAdsBackground.Get()) cover->Deactivate();
}

void Advertisement::AdEnded(Event& onHide) {
    lastAdsAt = AdsTime();
    onHide.Invoke();
}

void Advertisement::ProposeRewardedVideo(std::string_view _placement) {
    LogPlacement("[Rewarded] Propose -> PLACEMENT ", _placement);
    SendPlacementEvents("Rewarded", "Propose", _placement);
}

void Advertisement::ShowBanner(bool _force) {
    if (debugNoAds || (isBannerDisplayed && !_force)) return;
    Log("[Banner] Show");
    // Forced requests, such as those of the retry loop, send no event, so the count reflects
    // unforced requests only.
    if (!_force) SendEvent("AdsEstimation:Banner:Show");
    Sdk().ShowBanner([] {});
    // Set on request without waiting for an answer; PublishBanner raises the event on a following
    // Update.
    bIsBannerDisplayed = true;
}

void Advertisement::HideBanner() {
    if (debugNoAds || !isBannerDisplayed) return;
    Log("[Banner] Hide");
    SendEvent("AdsEstimation:Banner:Hide");
    Sdk().HideBanner();
    bIsBannerDisplayed = false;
}

void Advertisement::ShowBannerRetryAuto() {
    ShowBanner(false);
    // Killing the earlier loop keeps two of them from re-requesting side by side.
    bannerRetry.Kill();
    bannerRetryCount = 0;
    engine::Ref<Advertisement> self(this);
    bannerRetry = engine::Tweens::CreateSequence();
    bannerRetry.AppendInterval(showBannerRetryEvery).AppendCallback([self] {
        Advertisement* ads = self.Get();
        if (!ads) return;
        ++ads->bannerRetryCount;
        ads->ShowBanner(true);
        // Compared as float because the limit defaults to infinity, which never stops the loop.
        // The count is raised first: with a limit of 3, the fourth re-request gives 4 > 3 and ends
        // it.
        if (static_cast<float>(ads->bannerRetryCount) > ads->showBannerRetryMax) ads->bannerRetry.Kill();
    });
    bannerRetry.SetLoops(-1);
}

void Advertisement::SetAutoAds(bool _value, std::string_view _placement) {
    autoAds = _value;
    autoAdsPlacement = std::string(_placement);
    if (!_value) {
        // Switching off always hands sleep back to the system, whatever autoAdsForceNoSleep says
        // now, since it may have been true when automatic ads were switched on.
        engine::Screen::SetSleepTimeout(engine::SleepTimeout::SystemSetting);
        return;
    }
    // Otherwise idle time from before the switch would count and an ad could follow at once.
    autoAdsLastInteraction = BriskTime::Current();
    if (autoAdsForceNoSleep) engine::Screen::SetSleepTimeout(engine::SleepTimeout::NeverSleep);
}

void Advertisement::Log(std::string_view line) const {
    if (debugEnableLog) engine::Log::Info(JoinedName({LogPrefix, line}));
}

void Advertisement::LogPlacement(std::string_view line, std::string_view placement) const {
    if (debugEnableLog) engine::Log::Info(JoinedName({LogPrefix, line, placement}));
}

void Advertisement::SendEvent(std::string_view eventName) const {
    if (sendEvent) Analytics::CustomEvent(eventName);
}

void Advertisement::SendPlacementEvents(std::string_view kind, std::string_view step, std::string_view placement) const {
    if (!sendEvent) return;
    // For kind "Rewarded", step "Show" and placement "Shop" this sends
    // "AdsEstimation:Rewarded:Show", and the next line
    // "AdsEstimation:Rewarded:Placement:Shop:Show".
    Analytics::CustomEvent(JoinedName({"AdsEstimation:", kind, ":", step}));
    Analytics::CustomEvent(JoinedName({"AdsEstimation:", kind, ":Placement:", placement, ":", step}));
}

namespace {

/// The remote-tuned pacing goes back to its initial values.
const engine::Resets::Registrar reset{"tarvo.advertisement",
                                      [every = Advertisement::showAdsEvery, autoEnable = Advertisement::autoAdsEnable,
                                       autoEvery = Advertisement::autoAdsEvery,
                                       noSleep = Advertisement::autoAdsForceNoSleep] {
                                          // The values were captured when the registrar was built
                                          // during static initialization, so a changed default in
                                          // the header is picked up here by itself.
                                          Advertisement::showAdsEvery = every;
                                          Advertisement::autoAdsEnable = autoEnable;
                                          Advertisement::autoAdsEvery = autoEvery;
                                          Advertisement::autoAdsForceNoSleep = noSleep;
                                      }};

}  // namespace

}  // namespace TarvoTools::QuillManager

ENGINE_REGISTER_TYPE(TarvoTools::QuillManager::Advertisement) {
    using TarvoTools::QuillManager::Advertisement;
    type.Base<engine::Behaviour>();
    type.Field("showBannerAtStart", &Advertisement::showBannerAtStart);
    type.Field("showBannerAtStartDelay", &Advertisement::showBannerAtStartDelay);
    type.Field("showBannerRetryEvery", &Advertisement::showBannerRetryEvery);
    type.Field("showBannerRetryMax", &Advertisement::showBannerRetryMax);
    type.Field("sendEvent", &Advertisement::sendEvent);
    type.Field("displayBackgroundForAds", &Advertisement::displayBackgroundForAds);
    type.Retired("initializeAtStart", "wire Advertisement.Initialize to an event (an engine::LifecycleEvents onStart)");
    // The first entry spells out std::pair to fix the element type, which lets the others be plain
    // braces.
    for (const auto& [name, event] : {std::pair{"OnBannerDisplayed", &Advertisement::OnBannerDisplayed},
                                      {"OnBannerNotDisplayed", &Advertisement::OnBannerNotDisplayed},
                                      {"OnInterstitialAvailable", &Advertisement::OnInterstitialAvailable},
                                      {"OnInterstitialNotAvailable", &Advertisement::OnInterstitialNotAvailable},
                                      {"OnInterstitialShow", &Advertisement::OnInterstitialShow},
                                      {"OnInterstitialHide", &Advertisement::OnInterstitialHide},
                                      {"OnRewardedVideoAvailable", &Advertisement::OnRewardedVideoAvailable},
                                      {"OnRewardedVideoNotAvailable", &Advertisement::OnRewardedVideoNotAvailable},
                                      {"OnRewardedShow", &Advertisement::OnRewardedShow},
                                      {"OnRewardedHide", &Advertisement::OnRewardedHide}})
        type.Field(name, event);

    type.Instance<&Advertisement::Instance>();
    type.Method("Initialize", &Advertisement::Initialize);
    // Default arguments are not part of a member pointer, so each argument list content may use
    // gets its own lambda.
    type.Method("ShowInterstitial", [](Advertisement& ads) { ads.ShowInterstitial(); });
    type.Method("ShowInterstitial", [](Advertisement& ads, bool force) { ads.ShowInterstitial(force); });
    type.Method("ShowInterstitial", [](Advertisement& ads, const std::string& placement) {
        ads.ShowInterstitial(std::string_view(placement));
    });
    type.Method("ShowInterstitial", [](Advertisement& ads, bool force, const std::string& placement) {
        ads.ShowInterstitial(force, placement);
    });
    // Content passes no callback and OnRewardedHide carries no result, so wiring done this way
    // learns that the video ended but not whether the reward was earned.
    type.Method("ShowRewardedVideo", [](Advertisement& ads) { ads.ShowRewardedVideo(); });
    type.Method("ShowRewardedVideo", [](Advertisement& ads, const std::string& placement) { ads.ShowRewardedVideo(placement); });
    type.Method("ProposeRewardedVideo", [](Advertisement& ads) { ads.ProposeRewardedVideo(); });
    type.Method("ProposeRewardedVideo", [](Advertisement& ads, const std::string& placement) {
        ads.ProposeRewardedVideo(placement);
    });
    type.Method("ShowBanner", [](Advertisement& ads) { ads.ShowBanner(); });
    type.Method("ShowBanner", [](Advertisement& ads, bool force) { ads.ShowBanner(force); });
    type.Method("HideBanner", &Advertisement::HideBanner);
    type.Method("ShowBannerRetryAuto", &Advertisement::ShowBannerRetryAuto);
    type.Method("SetAutoAds", [](Advertisement& ads, bool value) { ads.SetAutoAds(value); });
    type.Method("SetAutoAds", [](Advertisement& ads, bool value, const std::string& placement) {
        ads.SetAutoAds(value, placement);
    });
}
