/*
 * Passes ad requests to the internal manager and keeps a background strip in step with the banner.
 * A banner request takes one of three paths: without an adapter it only reports back, with a ready
 * adapter it is made at once, and otherwise a per-frame routine waits for the adapter. With an
 * adapter, the result goes to BannerShown, which shows the strip on success and then runs the
 * caller's callback.
 */
#include "sdk/AdvertisementManager.h"

#include <memory>
#include <utility>

#include "engine/content/Instantiate.h"
#include "engine/content/Resources.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/routines/Routines.h"
#include "sdk/TarvoInternal.h"

namespace QuillSDK {

void AdvertisementManager::Awake() {
    // Installed before the template is looked up, because the early return below must still leave
    // the game with an advertising service.
    engine::services::Advertising::Install(this);
    const engine::TemplateRef strip = engine::Resources::LoadTemplate("BannerBackground");
    engine::SceneObject* background = strip ? engine::Instantiate(strip) : nullptr;
    if (!background) {
        engine::Log::Warning("Advertisement: no resource template \"BannerBackground\", the banner has no strip");
        return;
    }
    engine::SceneObject::DontDestroyOnLoad(background);
    bannerBackground_ = engine::Ref<engine::SceneObject>(background);
    engine::Image* image = background->GetComponentInChildren<engine::Image>(true);
    bannerBackroundImage_ = engine::Ref<engine::Image>(image);
    // Only the height is set, to the configured banner height; the width keeps the template's
    // value.
    if (image)
        if (auto* rect = dynamic_cast<engine::RectTransform*>(&image->sceneObject().transform()))
            rect->SetSizeDelta({rect->sizeDelta().x, static_cast<float>(BannerHeight())});
    // The strip stays hidden until a banner is reported as displayed.
    background->SetActive(false);
}

void AdvertisementManager::OnDestroy() {
    // Uninstalls only itself, so a service installed later by someone else stays in place.
    if (&engine::services::Advertising::Current() == this) engine::services::Advertising::Install(nullptr);
    // The strip was made persistent and would otherwise outlive this component.
    if (engine::SceneObject* background = bannerBackground_.Get()) engine::Object::Destroy(background);
}

void AdvertisementManager::Initialize() { TarvoInternal::Advertisement().Initialize(); }

bool AdvertisementManager::IsInterstitialAvailable() { return TarvoInternal::Advertisement().IsInterstitialAvailable(); }

void AdvertisementManager::ShowInterstitial(std::function<void(bool)> onDone) {
    TarvoInternal::Advertisement().ShowInterstitial(std::move(onDone));
}

bool AdvertisementManager::IsRewardedVideoAvailable() {
    return TarvoInternal::Advertisement().IsRewardedVideoAvailable();
}

void AdvertisementManager::ShowRewardedVideo(std::function<void(bool)> rewardedFinished) {
    TarvoInternal::Advertisement().ShowRewardedVideo(std::move(rewardedFinished));
}

void AdvertisementManager::ShowBanner(std::function<void()> onDone) { RequestBanner(std::nullopt, std::move(onDone)); }

void AdvertisementManager::ShowBanner(engine::Color bannerColor, std::function<void()> onDone) {
    RequestBanner(bannerColor, std::move(onDone));
}

void AdvertisementManager::RequestBanner(std::optional<engine::Color> bannerColor, std::function<void()> onDone) {
    Internal::AdvertisementManager& internal = TarvoInternal::Advertisement();
    // Leaves before the waiting routine, which would have no adapter to wait for. The result is
    // ignored here: the callback runs either way and the strip is not touched.
    if (!internal.HasAdapter()) {
        internal.ShowBanner([onDone = std::move(onDone)](bool) {
            if (onDone) onDone();
        });
        return;
    }
    // The completions may run after this component is destroyed, so they hold a reference they can
    // test instead of a bare pointer.
    engine::Ref<AdvertisementManager> self(this);
    // A ready adapter is asked at once, as the routine's first step would: a periodic re-request
    // starts no routine.
    if (internal.IsInitialized() && !bannerRequestPending_) {
        // The flag, colour and callback are stored before the call, since a completion run inside
        // ShowBanner would already read them and clear the flag.
        bannerRequestPending_ = true;
        pendingBannerColor_ = bannerColor;
        pendingBannerDone_ = std::move(onDone);
        internal.ShowBanner([self](bool displayed) {
            AdvertisementManager* manager = self.Get();
            if (!manager) return;
            manager->bannerRequestPending_ = false;
            // The slot is freed and the callback moved out before it runs, so a callback that asks
            // for a new banner can use the slot without overwriting itself.
            const std::function<void()> done = std::move(manager->pendingBannerDone_);
            manager->BannerShown(displayed, manager->pendingBannerColor_, done);
        });
        return;
    }
    // Carries its own colour and callback, so overlapping requests don't mix them up. The callback
    // also runs when the component is gone by then.
    auto shown = [self, bannerColor, onDone = std::move(onDone)](bool displayed) {
        if (AdvertisementManager* manager = self.Get())
            manager->BannerShown(displayed, bannerColor, onDone);
        else if (onDone)
            onDone();
    };
    // Reached with a ready adapter only while another request holds the slot.
    if (internal.IsInitialized()) {
        internal.ShowBanner(std::move(shown));
        return;
    }
    // Resumed every frame until the adapter is ready; the banner request is then made once.
    engine::Routines::StartStepper(
        [shown = std::move(shown)]() mutable {
            Internal::AdvertisementManager& manager = TarvoInternal::Advertisement();
            // Returning true asks for another step on a later frame.
            if (!manager.IsInitialized()) return true;
            // This moves the completion away, so the routine has to end right after it.
            manager.ShowBanner(std::move(shown));
            return false;
        },
        engine::Ref<engine::Object>(this));
}

void AdvertisementManager::BannerShown(bool displayed, const std::optional<engine::Color>& bannerColor,
                                       const std::function<void()>& onDone) {
    if (displayed) {
        // The colour is used before the callback runs: it may refer to pendingBannerColor_, which
        // a new request from that callback would replace. Without a colour the strip keeps its
        // current one.
        if (engine::Image* image = BannerBackroundImage(); image && bannerColor) image->color = *bannerColor;
        SetBannerDisplayed(true);
    }
    // Runs after a failed request too; the strip is then left as it was.
    if (onDone) onDone();
}

void AdvertisementManager::HideBanner() {
    TarvoInternal::Advertisement().HideBanner(nullptr);
    // The strip goes down at once, without waiting for the internal manager to report the banner
    // hidden.
    SetBannerDisplayed(false);
}

void AdvertisementManager::SetBannerDisplayed(bool displayed) {
    // Recorded even when there is no strip, so BannerDisplayed does not depend on the template.
    _bannerDisplayed = displayed;
    if (engine::SceneObject* background = bannerBackground_.Get()) background->SetActive(displayed);
}

int AdvertisementManager::BannerHeight() { return TarvoInternal::ConfigurationConstants().BannerHeight; }

void AdvertisementManager::ShowTestSuite() { TarvoInternal::Advertisement().ShowTestSuite(); }

}  // namespace QuillSDK

ENGINE_REGISTER_TYPE(QuillSDK::AdvertisementManager) { type.Base<engine::Behaviour>(); }
