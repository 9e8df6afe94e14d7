/*
 * Links a button to the advertisement manager. Enabling sets the look from the current
 * availability, announces the offer and subscribes to later changes; disabling unsubscribes. A
 * click raises the before event, then asks for a video, whose result comes back through
 * OnClickAfterRewarded. Derived classes supply the two looks.
 */
#include "tarvo-tools/quill-manager/RewardedButton.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "tarvo-tools/quill-manager/Advertisement.h"

namespace TarvoTools::QuillManager {

namespace {
Advertisement* Manager(const engine::Component& user) {
    Advertisement* ads = Advertisement::Instance();
    if (!ads) engine::Log::Error(engine::Log::Format("{0}: no Advertisement in the scene; the rewarded button stays off", user.name()));
    return ads;
}
}  // namespace

void RewardedButton::Awake() {
    if (engine::Button* button = GetComponent<engine::Button>()) {
        engine::Ref<RewardedButton> self(this);
        button->onClick.AddListener([self] {
            if (RewardedButton* rewarded = self.Get()) rewarded->OnClick();
        });
    }
}

void RewardedButton::OnEnable() {
    Advertisement* ads = Manager(*this);
    if (!ads) {
        // Without a manager nothing will ever report a change, so the unavailable look is set here
        // and stays.
        OnRewardedVideoNotAvailable();
        return;
    }
    // The look is set from a direct query first, so it is right before any event arrives.
    if (ads->IsRewardedVideoAvailable()) OnRewardedVideoAvailable();
    else OnRewardedVideoNotAvailable();
    ads->ProposeRewardedVideo(rewardedPlacement);
    ads->OnRewardedVideoAvailable.AddListener(this, &RewardedButton::OnRewardedVideoAvailable);
    ads->OnRewardedVideoNotAvailable.AddListener(this, &RewardedButton::OnRewardedVideoNotAvailable);
    subscribedTo = ads;
}

void RewardedButton::OnDisable() {
    if (Advertisement* ads = subscribedTo.Get()) {
        ads->OnRewardedVideoAvailable.RemoveListener(this, &RewardedButton::OnRewardedVideoAvailable);
        ads->OnRewardedVideoNotAvailable.RemoveListener(this, &RewardedButton::OnRewardedVideoNotAvailable);
    }
    subscribedTo.Reset();
}

void RewardedButton::OnClick() {
    OnClickBeforeRewarded.Invoke();
    Advertisement* ads = Manager(*this);
    // Availability is asked again after the before event, whose listeners run first. When there is
    // no video, OnClickAfterRewarded is not raised.
    if (!ads || !ads->IsRewardedVideoAvailable()) return;
    // The button may be destroyed while the video plays; the result is then dropped.
    engine::Ref<RewardedButton> self(this);
    ads->ShowRewardedVideo(rewardedPlacement, [self](bool rewarded) {
        if (RewardedButton* button = self.Get()) button->OnClickAfterRewarded.Invoke(rewarded);
    });
}

}  // namespace TarvoTools::QuillManager

ENGINE_REGISTER_TYPE(TarvoTools::QuillManager::RewardedButton) {
    using TarvoTools::QuillManager::RewardedButton;
    type.Base<engine::Behaviour>();
    type.Field("rewardedPlacement", &RewardedButton::rewardedPlacement);
}
