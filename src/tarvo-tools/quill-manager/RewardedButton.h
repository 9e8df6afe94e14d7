#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/signals/Event.h"
#include "tarvo-tools/quill-manager/ClickAfterRewardedEvent.h"

namespace TarvoTools::QuillManager {

class Advertisement;

/// A button that plays a rewarded video. While enabled it follows the advertisement manager's
/// availability (the two abstract operations) and tells it that an offer is on screen. Content wires
/// the button's click to `OnClick()`.
class RewardedButton : public engine::Behaviour {
public:
    std::string rewardedPlacement = "Undefined";
    /// Raised on every click, before any video.
    engine::Event<> OnClickBeforeRewarded;
    /// Raised when the video started by a click ends, with whether the reward was earned.
    ClickAfterRewardedEvent OnClickAfterRewarded;

    /// Raises `OnClickBeforeRewarded`, then plays a rewarded video if one is available.
    void OnClick();
    /// Shows the available look without asking the manager (tuning panel, previews).
    void DebugOnRewardedVideoAvailable() { OnRewardedVideoAvailable(); }
    void DebugOnRewardedVideoNotAvailable() { OnRewardedVideoNotAvailable(); }

    virtual void OnRewardedVideoAvailable() = 0;
    virtual void OnRewardedVideoNotAvailable() = 0;

    void OnEnable() override;
    void OnDisable() override;

private:
    /// The manager whose events it listens to, so it unsubscribes from that one.
    engine::Ref<Advertisement> subscribedTo;
    engine::ListenerId availableListener;
    engine::ListenerId notAvailableListener;
};

}  // namespace TarvoTools::QuillManager
