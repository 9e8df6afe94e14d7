#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/signals/Event.h"
#include "tarvo-tools/quill-manager/ClickAfterRewardedEvent.h"

namespace TarvoTools::QuillManager {

/// A rewarded offer with a way out: the yes-button plays the video, the no-button declines. The
/// no-button shows up only `noButtonDelay` seconds (real time) after the offer appears, so a player
/// tapping through the screen does not decline by accident. Content wires the buttons to the three
/// `OnClick…` operations (the yes-button through a `RewardedButton`'s events).
class ButtonYesNoRewarded : public engine::Behaviour {
public:
    /// Opacity group of the no-button.
    engine::Ref<engine::CanvasGroup> noButtonCanvasGroup;
    float noButtonDelay = 1.0f;
    engine::Event<> OnNo;
    engine::Event<> OnYesBeforeRewarded;
    ClickAfterRewardedEvent OnYesAfterRewarded;

    /// Seconds the no-button takes to fade in once its delay has passed.
    static constexpr float NoButtonFadeDuration = 0.25f;

    void OnClickNo() { OnNo.Invoke(); }
    void OnClickYesBeforeRewarded() { OnYesBeforeRewarded.Invoke(); }
    void OnClickYesAfterRewarded(bool value) { OnYesAfterRewarded.Invoke(value); }

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Tween noButtonReveal;
};

}  // namespace TarvoTools::QuillManager
