#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerHandler.h"

namespace TarvoTools::Menus {

/// Gives a button a living icon: an idle wobble (rocking and swelling), a swell while the pointer is
/// over it, a squash when pressed and a dimmed look while the button is not interactable. The icon's
/// scale is 1 plus three offsets (hover, press, idle) that each animation moves on its own, so they
/// add up instead of fighting. Animations run on the unscaled clock.
class ButtonDoAnimation : public engine::Behaviour, public engine::PointerHandler {
public:
    engine::Ref<engine::Button> button;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Transform> iconTransform;
    /// Scale added while the pointer is over the button.
    float hoverScale = 0.25f;
    /// Scale removed at the bottom of a press.
    float clickScale = 0.75f;
    bool idleRotationEnabled = true;
    /// Rocking amplitude in degrees.
    float idleRotation = 2.5f;
    bool idleScaleEnabled = true;
    float idleScale = 0.05f;
    /// Seconds of one idle swing.
    float idleDuration = 1.0f;
    bool interactableFadeEnabled = true;
    float interactableFadeDuration = 0.25f;
    /// Alpha while the button is not interactable.
    float interactableFadeValue = 0.5f;
    /// Stop the idle loop while the button is not interactable.
    bool interactableDisableLoop = true;

    /// Whether an idle loop exists: idle rotation or idle scale is enabled.
    bool IdleEnabled() const { return idleRotationEnabled || idleScaleEnabled; }

    /// The idle loop; inactive when no idle effect is enabled.
    const engine::Sequence& LoopSequence() const { return loopSequence; }
    float IdleScaleCurrent() const { return idleScaleCurrent; }
    float ClickScaleCurrent() const { return clickScaleCurrent; }
    float HoverScaleCurrent() const { return hoverScaleCurrent; }

    /// Compares the button's interactable state with the last one seen and animates a change; runs
    /// every frame, and may be called when an enclosing opacity group changes.
    void CheckInteractable();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void OnPointerEnter(const engine::PointerEventData& data) override;
    void OnPointerExit(const engine::PointerEventData& data) override;
    void OnPointerDown(const engine::PointerEventData& data) override;

private:
    /// The button's flag as its opacity groups let it act; a missing button counts as interactable.
    bool ButtonInteractable() const;
    void BuildIdleLoop();
    void ApplyDisabledLook();
    void ApplyEnabledLook();
    /// Replaces the hover animation with one to `target`.
    void TweenHover(float target);
    void FadeGroup(float alpha);
    void ApplyIconScale();
    /// Logs the designer references that are missing or placed where they cannot work.
    void ReportSetupProblems() const;

    bool bIsInteractable = true;
    engine::Sequence loopSequence;
    bool pointerIn = false;
    bool pointerInReal = false;
    engine::Tween pointerHoverSequence;
    engine::Sequence pointerClickSequence;
    float idleScaleCurrent = 0.0f;
    float clickScaleCurrent = 0.0f;
    float hoverScaleCurrent = 0.0f;
};

}  // namespace TarvoTools::Menus
