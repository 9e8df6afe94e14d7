/*
 * Draws the availability reported by the base class as a sprite, a pressable state and an optional
 * stepped spin, and runs a separate countdown on a fill image. Two tweens carry the motion:
 * `rotateTweener` runs from the not-available call until `StopSpin`, and `progressionTween` from
 * `StartProgression` until it completes or is killed. `showProgression` records that a countdown
 * was started and is cleared on disable.
 */
#include "tarvo-tools/quill-manager/RewardedButtonSwitchSprite.h"

#include <cmath>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tweens.h"

namespace TarvoTools::QuillManager {

void RewardedButtonSwitchSprite::OnEnable() {
    // The base call reaches the overrides below, so the sprite, the button state and the spin are
    // set before the countdown is handled.
    RewardedButton::OnEnable();
    // Hides the image left over from an earlier countdown; an automatic start just after shows it
    // again.
    if (!showProgression) {
        if (engine::Image* progression = imageProgression.Get()) progression->sceneObject().SetActive(false);
    }
    if (autoProgression) StartProgression(autoProgressionDuration);
}

void RewardedButtonSwitchSprite::OnDisable() {
    RewardedButton::OnDisable();
    // Cleared so that the next enable hides the image unless a new countdown starts first.
    showProgression = false;
    progressionTween.Kill();
}

void RewardedButtonSwitchSprite::OnDestroy() {
    StopSpin();
    progressionTween.Kill();
}

void RewardedButtonSwitchSprite::StartProgression(float _duration) {
    showProgression = true;
    engine::Image* progression = imageProgression.Get();
    // Without the image no tween is made, so `OnProgressionEnd` is not raised for this call.
    if (!progression) {
        engine::Log::Error(engine::Log::Format("{0}: RewardedButtonSwitchSprite.imageProgression is not set", name()));
        return;
    }
    progression->sceneObject().SetActive(true);
    progression->SetFillAmount(1.0f);
    // Ends an earlier countdown, so that two tweens do not drive the same fill and the old one
    // cannot report its end.
    progressionTween.Kill();
    progressionTween = engine::Tweens::FillAmount(progression, 0.0f, _duration);
    progressionTween.SetEase(engine::Ease::Linear);
    // Held by handle: the countdown may outlive its button.
    progressionTween.OnComplete([self = engine::Ref<RewardedButtonSwitchSprite>(this)] {
        if (RewardedButtonSwitchSprite* switchSprite = self.Get()) switchSprite->OnProgressionEnd.Invoke();
    });
}

void RewardedButtonSwitchSprite::OnRewardedVideoAvailable() {
    if (engine::Image* icon = image.Get()) icon->sprite = spriteVideoAvailable;
    if (engine::Button* pressable = button.Get()) pressable->interactable = true;
    // Stopped before the rotation is reset below, or the next spin update would tilt the icon
    // again.
    StopSpin();
    if (engine::Image* icon = image.Get()) icon->transform().SetLocalRotation(engine::Quaternion::identity());
}

void RewardedButtonSwitchSprite::OnRewardedVideoNotAvailable() {
    if (engine::Image* icon = image.Get()) icon->sprite = spriteVideoNotAvailable;
    if (engine::Button* pressable = button.Get()) pressable->interactable = false;
    // A spin already running is kept, so repeated not-available events do not throw it back to
    // angle zero.
    if (!rotateVideoNotAvailable || rotateTweener.IsActive()) return;
    engine::Image* icon = image.Get();
    if (!icon) return;
    spinAngle = 0.0f;
    const float turn = rotationDirection == RotationDirections::Left ? -360.0f : 360.0f;
    engine::Ref<RewardedButtonSwitchSprite> self(this);
    rotateTweener = engine::Tweens::To(
        [self] { return self ? self->spinAngle : 0.0f; },
        [self](float value) {
            if (RewardedButtonSwitchSprite* owner = self.Get()) owner->SetSteppedAngle(value);
        },
        turn, rotateSpeed, engine::Ref<engine::Object>(icon));
    // Linear easing spaces the ticks evenly: with 1 second per turn and 8 steps, one comes every
    // 0.125 seconds.
    rotateTweener.SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Incremental);
}

void RewardedButtonSwitchSprite::SetSteppedAngle(float degrees) {
    spinAngle = degrees;
    engine::Image* icon = image.Get();
    if (!icon) return;
    // Eight steps give 45 degrees each, so 100 degrees is shown as 90. Flooring goes downwards for
    // negative angles too: -10 is shown as -45. A `rotateStep` of zero or less avoids the division
    // and turns the icon smoothly.
    const float stepAngle = rotateStep > 0 ? 360.0f / static_cast<float>(rotateStep) : 0.0f;
    const float stepped = stepAngle > 0.0f ? std::floor(degrees / stepAngle) * stepAngle : degrees;
    icon->transform().SetLocalEulerAngles(engine::Vector3(0.0f, 0.0f, stepped));
}

void RewardedButtonSwitchSprite::StopSpin() {
    rotateTweener.Kill();
    // Leaves an empty handle, so the `IsActive` check lets the next spin start.
    rotateTweener = {};
}

}  // namespace TarvoTools::QuillManager

ENGINE_REGISTER_TYPE(TarvoTools::QuillManager::RewardedButtonSwitchSprite) {
    using TarvoTools::QuillManager::RewardedButtonSwitchSprite;
    using TarvoTools::QuillManager::RotationDirections;
    // `rewardedPlacement`, the click events and `OnClick` are registered by this base, so only the
    // additions are listed here.
    type.Base<TarvoTools::QuillManager::RewardedButton>();
    type.Field("button", &RewardedButtonSwitchSprite::button);
    type.Field("image", &RewardedButtonSwitchSprite::image);
    type.Field("spriteVideoAvailable", &RewardedButtonSwitchSprite::spriteVideoAvailable);
    type.Field("spriteVideoNotAvailable", &RewardedButtonSwitchSprite::spriteVideoNotAvailable);
    type.Field("rotateVideoNotAvailable", &RewardedButtonSwitchSprite::rotateVideoNotAvailable);
    type.Field("rotateSpeed", &RewardedButtonSwitchSprite::rotateSpeed);
    type.Field("rotateStep", &RewardedButtonSwitchSprite::rotateStep);
    type.Enum("rotationDirection", &RewardedButtonSwitchSprite::rotationDirection,
              {{"Right", RotationDirections::Right}, {"Left", RotationDirections::Left}});
    type.Field("imageProgression", &RewardedButtonSwitchSprite::imageProgression);
    type.Field("autoProgression", &RewardedButtonSwitchSprite::autoProgression);
    type.Field("autoProgressionDuration", &RewardedButtonSwitchSprite::autoProgressionDuration);
    type.Field("OnProgressionEnd", &RewardedButtonSwitchSprite::OnProgressionEnd);
    type.Method("StartProgression", &RewardedButtonSwitchSprite::StartProgression);
    type.Method("StopProgression", &RewardedButtonSwitchSprite::StopProgression);
}
