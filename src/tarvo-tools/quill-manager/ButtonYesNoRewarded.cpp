/*
 * Hides the "no" button whenever the component is enabled and fades it back in after
 * noButtonDelay. OnEnable schedules the reveal and OnDisable cancels it, so each enable starts the
 * full wait again.
 */
#include "tarvo-tools/quill-manager/ButtonYesNoRewarded.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

namespace TarvoTools::QuillManager {

void ButtonYesNoRewarded::OnEnable() {
    engine::CanvasGroup* group = noButtonCanvasGroup.Get();
    if (!group) {
        engine::Log::Error(engine::Log::Format("{0}: ButtonYesNoRewarded.noButtonCanvasGroup is not set", name()));
        return;
    }
    group->alpha = 0.0f;
    // Zero alpha alone would leave the invisible button clickable.
    group->interactable = false;
    group->blocksRaycasts = false;
    noButtonReveal.Kill();
    // The delayed call holds a Ref because the group may be destroyed before the delay ends.
    engine::Ref<engine::CanvasGroup> target(group);
    noButtonReveal = engine::Tweens::DelayedCall(noButtonDelay, [target] {
        engine::CanvasGroup* shown = target.Get();
        if (!shown) return;
        engine::Tweens::Fade(shown, 1.0f, NoButtonFadeDuration).SetUpdate(true);
        // Clicks are accepted as soon as the fade begins, not when it completes.
        shown->interactable = true;
        shown->blocksRaycasts = true;
    });
    // Both the wait and the fade ignore the time scale, so the button still appears while the game
    // is paused.
    noButtonReveal.SetUpdate(true);
}

void ButtonYesNoRewarded::OnDisable() {
    // A later enable hides the button again; a reveal still pending must not undo that.
    noButtonReveal.Kill();
}

}  // namespace TarvoTools::QuillManager

ENGINE_REGISTER_TYPE(TarvoTools::QuillManager::ButtonYesNoRewarded) {
    using TarvoTools::QuillManager::ButtonYesNoRewarded;
    type.Base<engine::Behaviour>();
    type.Field("noButtonCanvasGroup", &ButtonYesNoRewarded::noButtonCanvasGroup);
    type.Field("noButtonDelay", &ButtonYesNoRewarded::noButtonDelay);
    type.Field("OnNo", &ButtonYesNoRewarded::OnNo);
    type.Field("OnYesBeforeRewarded", &ButtonYesNoRewarded::OnYesBeforeRewarded);
    type.Field("OnYesAfterRewarded", &ButtonYesNoRewarded::OnYesAfterRewarded);
    type.Method("OnClickNo", &ButtonYesNoRewarded::OnClickNo);
    type.Method("OnClickYesBeforeRewarded", &ButtonYesNoRewarded::OnClickYesBeforeRewarded);
    type.Method("OnClickYesAfterRewarded", &ButtonYesNoRewarded::OnClickYesAfterRewarded);
}
