/*
 * Ties a button to the advertisement manager. Enabling sets the look from the current availability
 * and then subscribes to its changes, disabling unsubscribes, and a click raises one event before
 * the video and passes the result to another afterwards. Subclasses supply the two looks.
 */
#include "tarvo-tools/quill-manager/RewardedButton.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "tarvo-tools/quill-manager/Advertisement.h"

namespace TarvoTools::QuillManager {

namespace {
// Can return null, after logging the error, so callers check the result.
Advertisement* Manager(const engine::Component& user) {
    Advertisement* ads = Advertisement::Instance();
    if (!ads) engine::Log::Error(engine::Log::Format("{0}: no Advertisement in the scene; the rewarded button stays off", user.name()));
    return ads;
}
}  // namespace

void RewardedButton::OnEnable() {
    Advertisement* ads = Manager(*this);
    if (!ads) {
        OnRewardedVideoNotAvailable();
        return;
    }
    // Sets the look at once, without waiting for an availability event.
    if (ads->IsRewardedVideoAvailable()) OnRewardedVideoAvailable();
    else OnRewardedVideoNotAvailable();
    ads->ProposeRewardedVideo(rewardedPlacement);
    const engine::Ref<Object> self(this);
    availableListener = ads->OnRewardedVideoAvailable.AddListener(self, [this] { OnRewardedVideoAvailable(); });
    notAvailableListener = ads->OnRewardedVideoNotAvailable.AddListener(self, [this] { OnRewardedVideoNotAvailable(); });
    subscribedTo = ads;
}

void RewardedButton::OnDisable() {
    // Empty when enabling found no manager or when that manager is gone; either way there is
    // nothing to unsubscribe from.
    if (Advertisement* ads = subscribedTo.Get()) {
        ads->OnRewardedVideoAvailable.RemoveListener(availableListener);
        ads->OnRewardedVideoNotAvailable.RemoveListener(notAvailableListener);
    }
    subscribedTo.Reset();
}

void RewardedButton::OnClick() {
    OnClickBeforeRewarded.Invoke();
    Advertisement* ads = Manager(*this);
    // Checked after the event, whose listeners may have changed things. Returning here leaves
    // `OnClickAfterRewarded` unraised.
    if (!ads || !ads->IsRewardedVideoAvailable()) return;
    // The button may be destroyed before the video ends; the handle then yields null and the
    // result is dropped.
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
    type.Field("OnClickBeforeRewarded", &RewardedButton::OnClickBeforeRewarded);
    type.Field("OnClickAfterRewarded", &RewardedButton::OnClickAfterRewarded);
    type.Method("OnClick", &RewardedButton::OnClick);
    type.Method("DebugOnRewardedVideoAvailable", &RewardedButton::DebugOnRewardedVideoAvailable);
    type.Method("DebugOnRewardedVideoNotAvailable", &RewardedButton::DebugOnRewardedVideoNotAvailable);
}
