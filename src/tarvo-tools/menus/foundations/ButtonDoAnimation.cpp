/*
 * Animates a button's icon through three scale offsets that tweens write and Update sums into the
 * icon's scale each frame. Awake builds the idle loop paused, and OnEnable starts it if the button
 * was interactable when last checked. Pointer events start the hover and press tweens, while
 * CheckInteractable watches for a change of state and switches between the enabled and disabled
 * looks. The tweens write into this object's members, so OnDisable and OnDestroy have to stop
 * them.
 */
#include "tarvo-tools/menus/foundations/ButtonDoAnimation.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "engine/tween/Tweens.h"
#include "tarvo-tools/menus/foundations/ZRotationTween.h"

namespace TarvoTools::Menus {
namespace {

// Seconds for a hover change and for each half of a press, so a full press takes 0.5 s.
constexpr float PointerAnimationDuration = 0.25f;

}  // namespace

bool ButtonDoAnimation::ButtonInteractable() const {
    const engine::Button* watched = button.Get();
    return !watched || (watched->interactable && engine::CanvasGroup::AllowsInteraction(*watched));
}

// Only logs. The other methods check each reference before use, so a missing one drops its own
// effect and the rest still run.
void ButtonDoAnimation::ReportSetupProblems() const {
    const engine::Button* watched = button.Get();
    if (!watched) engine::Log::Error(engine::Log::Format("ButtonDoAnimation on \"{0}\": no button to watch", name()));
    if (!iconTransform) engine::Log::Error(engine::Log::Format("ButtonDoAnimation on \"{0}\": no icon to animate", name()));
    if (interactableFadeEnabled && !canvasGroup)
        engine::Log::Error(engine::Log::Format("ButtonDoAnimation on \"{0}\": no opacity group to dim", name()));
}

void ButtonDoAnimation::Awake() {
    ReportSetupProblems();
    bIsInteractable = ButtonInteractable();
    if (IdleEnabled()) BuildIdleLoop();
}

void ButtonDoAnimation::BuildIdleLoop() {
    loopSequence = engine::Tweens::CreateSequence();
    loopSequence.SetUpdate(true);
    loopSequence.SetLoops(-1, engine::LoopType::Yoyo);
    // Held until OnEnable or ApplyEnabledLook restarts it, so building the loop doesn't start it
    // on a button that is not interactable.
    loopSequence.Pause();
    if (idleRotationEnabled && iconTransform)
        loopSequence.Insert(0.0f, ZRotationTween(*iconTransform, -idleRotation, idleRotation, idleDuration));
    if (idleScaleEnabled) {
        // Up over the first half, back down over the second: one tween played forth and back, so two
        // tweens never write the same offset.
        loopSequence.Insert(0.0f, engine::Tweens::To([] { return 0.0f; }, [this](float value) { idleScaleCurrent = value; },
                                                     idleScale, idleDuration * 0.5f, this)
                                      .SetEase(engine::Ease::InOutSine)
                                      .SetLoops(2, engine::LoopType::Yoyo));
    }
}

void ButtonDoAnimation::Start() {
    bIsInteractable = ButtonInteractable();
    if (!bIsInteractable) ApplyDisabledLook();
}

void ButtonDoAnimation::Update() {
    CheckInteractable();
    ApplyIconScale();
}

void ButtonDoAnimation::CheckInteractable() {
    const bool interactable = ButtonInteractable();
    // Acts only on a change; without this the fade and hover tweens would be started anew every
    // frame.
    if (interactable == bIsInteractable) return;
    bIsInteractable = interactable;
    if (interactable) ApplyEnabledLook();
    else ApplyDisabledLook();
}

void ButtonDoAnimation::ApplyDisabledLook() {
    if (interactableFadeEnabled) FadeGroup(interactableFadeValue);
    if (interactableDisableLoop) {
        loopSequence.Rewind();
        // The loop rocks between -idleRotation and idleRotation, so its starting angle is tilted
        // too; the icon has to be levelled explicitly.
        if (engine::Transform* icon = iconTransform.Get()) icon->SetLocalRotation(engine::Quaternion::identity());
    }
    // Also covers a pointer that left after the button was switched off but before this check:
    // OnPointerExit skips its tween then and leaves pointerIn set.
    if (pointerIn) TweenHover(0.0f);
    pointerIn = false;
}

void ButtonDoAnimation::ApplyEnabledLook() {
    if (interactableFadeEnabled) FadeGroup(1.0f);
    if (interactableDisableLoop) loopSequence.Restart();
    // pointerInReal follows the pointer even while the button is not interactable, whereas
    // pointerIn says whether the hover swell was applied. A button enabled under a resting pointer
    // therefore swells without a new enter event.
    if (pointerInReal) {
        pointerIn = true;
        TweenHover(hoverScale);
    }
}

void ButtonDoAnimation::FadeGroup(float alpha) {
    if (engine::CanvasGroup* group = canvasGroup.Get())
        engine::Tweens::Fade(group, alpha, interactableFadeDuration).SetEase(engine::Ease::InOutSine).SetUpdate(true);
}

void ButtonDoAnimation::TweenHover(float target) {
    // The old tween must go first, or two would write hoverScaleCurrent. The new one reads the
    // current offset as its start, so a pointer leaving halfway through the swell shrinks the icon
    // from there without a jump.
    pointerHoverSequence.Kill();
    pointerHoverSequence = engine::Tweens::To([this] { return hoverScaleCurrent; },
                                              [this](float value) { hoverScaleCurrent = value; }, target,
                                              PointerAnimationDuration, this)
                               .SetEase(engine::Ease::OutBack)
                               .SetUpdate(true);
}

void ButtonDoAnimation::ApplyIconScale() {
    // With the default settings, a hovered icon at the bottom of a press and no idle swell has 1 +
    // 0.25 - 0.75 + 0 = 0.5 of its normal scale.
    const float scale = 1.0f + hoverScaleCurrent + clickScaleCurrent + idleScaleCurrent;
    if (engine::Transform* icon = iconTransform.Get()) icon->SetLocalScale({scale, scale, scale});
}

void ButtonDoAnimation::OnEnable() {
    pointerHoverSequence.Kill();
    pointerClickSequence.Kill();
    if (engine::Transform* icon = iconTransform.Get()) icon->SetLocalScale(engine::Vector3::one());
    if (bIsInteractable) loopSequence.Restart();
}

void ButtonDoAnimation::OnDisable() {
    // The loop is only paused because OnEnable restarts the same sequence; the hover and press
    // tweens are rebuilt at each use and can be killed.
    loopSequence.Pause();
    pointerHoverSequence.Kill(true);
    pointerClickSequence.Kill(true);
    // Zeroed after the kills, so no value a tween wrote last, such as a full hover swell, is still
    // there at the next enable.
    clickScaleCurrent = 0.0f;
    hoverScaleCurrent = 0.0f;
}

// The loop repeats without end and its scale tween writes through this object, so it must not
// outlive it.
void ButtonDoAnimation::OnDestroy() { loopSequence.Kill(); }

void ButtonDoAnimation::OnPointerEnter(const engine::PointerEventData&) {
    pointerInReal = true;
    if (ButtonInteractable()) {
        pointerIn = true;
        TweenHover(hoverScale);
    }
}

void ButtonDoAnimation::OnPointerExit(const engine::PointerEventData&) {
    pointerInReal = false;
    if (ButtonInteractable() && pointerIn) {
        pointerIn = false;
        TweenHover(0.0f);
    }
}

void ButtonDoAnimation::OnPointerDown(const engine::PointerEventData&) {
    if (ButtonInteractable()) {
        // A quick second press replaces the first, and its getter picks up the squash reached so
        // far instead of snapping back to 0.
        pointerClickSequence.Kill();
        pointerClickSequence = engine::Tweens::CreateSequence();
        pointerClickSequence.SetUpdate(true);
        const auto click = [this] { return clickScaleCurrent; };
        const auto setClick = [this](float value) { clickScaleCurrent = value; };
        pointerClickSequence
            .Append(engine::Tweens::To(click, setClick, -clickScale, PointerAnimationDuration, this)
                        .SetEase(engine::Ease::OutCubic))
            .Append(engine::Tweens::To(click, setClick, 0.0f, PointerAnimationDuration, this)
                        .SetEase(engine::Ease::OutBack));
    }
}

}  // namespace TarvoTools::Menus

// Registers the references and tuning values; the offsets, pointer flags and tweens are run state
// and stay out.
ENGINE_REGISTER_TYPE(TarvoTools::Menus::ButtonDoAnimation) {
    using TarvoTools::Menus::ButtonDoAnimation;
    type.Base<engine::Behaviour>();
    type.Field("button", &ButtonDoAnimation::button);
    type.Field("canvasGroup", &ButtonDoAnimation::canvasGroup);
    type.Field("iconTransform", &ButtonDoAnimation::iconTransform);
    type.Field("hoverScale", &ButtonDoAnimation::hoverScale);
    type.Field("clickScale", &ButtonDoAnimation::clickScale);
    type.Field("idleRotationEnabled", &ButtonDoAnimation::idleRotationEnabled);
    type.Field("idleRotation", &ButtonDoAnimation::idleRotation);
    type.Field("idleScaleEnabled", &ButtonDoAnimation::idleScaleEnabled);
    type.Field("idleScale", &ButtonDoAnimation::idleScale);
    type.Field("idleDuration", &ButtonDoAnimation::idleDuration);
    type.Field("interactableFadeEnabled", &ButtonDoAnimation::interactableFadeEnabled);
    type.Field("interactableFadeDuration", &ButtonDoAnimation::interactableFadeDuration);
    type.Field("interactableFadeValue", &ButtonDoAnimation::interactableFadeValue);
    type.Field("interactableDisableLoop", &ButtonDoAnimation::interactableDisableLoop);
}
