/*
 * Passes advertising requests to an optional adapter and wraps each show call's completion so that
 * its bookkeeping runs before the caller's callback. An interstitial must first pass the time gap;
 * interstitials and banners then go through ShowKept, which parks the callback in the shared
 * state, while a rewarded video carries its own. Completions hold the shared state and not the
 * manager, so they may run after it is destroyed.
 */
#include "sdk/InternalAdvertisementManager.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "sdk/TarvoInternal.h"

namespace QuillSDK::Internal {
namespace {

constexpr const char* NotPresent = "Advertisement configuration not present";

}  // namespace

AdvertisementManager::AdvertisementManager(std::unique_ptr<engine::services::AdvertisementBase> advertisement)
    : _advertisement(std::move(advertisement)) {}

std::string_view AdvertisementManager::ConfigurationType() const {
    return _advertisement ? _advertisement->ConfigurationType() : std::string_view();
}

const engine::Object* AdvertisementManager::Configuration() const {
    return _advertisement ? _advertisement->Configuration() : nullptr;
}

bool AdvertisementManager::IsInitialized() const { return _advertisement && _advertisement->IsInitialized(); }

void AdvertisementManager::Initialize() {
    if (_advertisement)
        _advertisement->Initialize();
    else
        engine::Log::Info(NotPresent);
}

bool AdvertisementManager::IsInterstitialAvailable() {
    return _advertisement && _advertisement->IsInterstitialAvailable();
}

void AdvertisementManager::ShowInterstitial(std::function<void(bool shown)> onShown) {
    const std::int64_t now = engine::WallClock::UnixSeconds();
    const std::optional<std::int64_t> last = _shared->lastShowed;
    // With a delay of 30 and a last end at 1000, a request at 1029 is refused and one at 1030 goes
    // through. A refusal leaves the stamp alone, so asking early does not lengthen the wait.
    const bool tooSoon = last && now - *last < TarvoInternal::ConfigurationConstants().InterstitialDelay;
    if (!_advertisement || tooSoon) {
        if (onShown) onShown(false);
        return;
    }
    ShowKept<&InterstitialEnded>(_shared->interstitial, std::move(onShown), [this](std::function<void(bool)> done) {
        _advertisement->ShowInterstitial(std::move(done));
    });
}

template <auto Ended, class Show>
void AdvertisementManager::ShowKept(KeptRequest& request, std::function<void(bool)> onShown, Show show) {
    if (!request.alive) {
        request.completion = std::move(onShown);
        // Marks the slot as taken before show runs, since an adapter may complete inside that
        // call. The shared state now owns itself until the completion breaks the cycle, so an
        // adapter has to run it exactly once.
        request.alive = _shared;
        show([kept = &request](bool shown) {
            // Frees the slot before Ended runs, so a callback can request the same kind of ad
            // again. The local pointer keeps the state, and the slot inside it, until Ended
            // returns.
            const std::shared_ptr<Shared> alive = std::move(kept->alive);
            Ended(*alive, shown, std::exchange(kept->completion, nullptr));
        });
        return;
    }
    show([held = _shared, onShown = std::move(onShown)](bool shown) { Ended(*held, shown, onShown); });
}

void AdvertisementManager::InterstitialEnded(Shared& shared, bool shown, const std::function<void(bool)>& onShown) {
    // Stamped before the callback, even when nothing was shown, so an interstitial requested from
    // inside onShown already meets the new gap.
    shared.lastShowed = engine::WallClock::UnixSeconds();
    if (shown) TarvoInternal::Analytics().InterstitialShowed("", "", "", "");
    if (onShown) onShown(shown);
}

bool AdvertisementManager::IsRewardedVideoAvailable() {
    return _advertisement && _advertisement->IsRewardedVideoAvailable();
}

void AdvertisementManager::ShowRewardedVideo(std::function<void(bool rewarded)> onRewardedFinished) {
    if (!_advertisement) {
        engine::Log::Info("Advertisement configuration no present");
        if (onRewardedFinished) onRewardedFinished(false);
        return;
    }
    // The gap is not checked here, but the video's end restarts it with or without a reward.
    _advertisement->ShowRewardedVideo(
        [held = _shared, onRewardedFinished = std::move(onRewardedFinished)](bool rewarded) {
            held->lastShowed = engine::WallClock::UnixSeconds();
            if (rewarded) TarvoInternal::Analytics().RewardVideoValidated("", "", "", "");
            if (onRewardedFinished) onRewardedFinished(rewarded);
        });
}

void AdvertisementManager::ShowBanner(std::function<void(bool shown)> onShown) {
    if (!_advertisement) {
        if (onShown) onShown(false);
        return;
    }
    ShowKept<&BannerEnded>(_shared->banner, std::move(onShown), [this](std::function<void(bool)> done) {
        _advertisement->ShowBanner(std::move(done));
    });
}

// The state is unnamed because banners neither obey nor restart the gap; ShowKept needs the
// parameter.
void AdvertisementManager::BannerEnded(Shared&, bool shown, const std::function<void(bool)>& onShown) {
    if (shown) TarvoInternal::Analytics().BannerLoaded("", "", "", "");
    if (onShown) onShown(shown);
}

void AdvertisementManager::HideBanner(std::function<void()> onHidden) {
    if (_advertisement)
        _advertisement->HideBanner(std::move(onHidden));
    else if (onHidden)
        onHidden();
}

void AdvertisementManager::ShowTestSuite() {
    if (_advertisement)
        _advertisement->ShowTestSuite();
    else
        engine::Log::Info(NotPresent);
}

void AdvertisementManager::RefreshUserConsent(std::function<void(bool granted)> result) {
    if (_advertisement)
        _advertisement->RefreshUserConsent(std::move(result));
    else if (result)
        result(false);
}

}  // namespace QuillSDK::Internal
