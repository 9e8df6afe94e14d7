/*
 * Shows a joystick as a ring and a knob under one opacity group. The joystick's calls drive it:
 * activation sizes the parts and sets the opacity, touch down and release fade it where the
 * joystick type asks for that, and each update moves the parts. Derived skins supply the sizes and
 * the knob's place. All opacity changes go through SetAlpha or FadeTo, which share one fade.
 */
#include "tarvo-tools/touch-input/joystick/skins/StickSkin.h"

#include <cmath>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/tween/Tweens.h"
#include "tarvo-tools/touch-input/joystick/VirtualJoystick.h"

namespace TarvoTools::TouchInput::Joystick::Skins {

void StickSkin::Awake() { SetAlpha(0.0f); }

// Stops a running fade so that it does not go on after the skin is gone.
void StickSkin::OnDestroy() { fade_.Kill(); }

void StickSkin::OnInitialize() {
    const auto missing = [this](bool present, const char* field) {
        if (!present)
            engine::Log::Error(engine::Log::Format("Joystick skin on \"{0}\": {1} is not set", name(), field));
    };
    // Missing parts are only reported; later calls skip them. Without the ring, Resize leaves the
    // knob's size alone too, and without the root the joystick rests on itself.
    missing(static_cast<bool>(mainCanvasGroup), "mainCanvasGroup");
    missing(static_cast<bool>(rootRectTransfrom), "rootRectTransfrom");
    missing(static_cast<bool>(centerRectTransfrom), "centerRectTransfrom");
    missing(static_cast<bool>(stickRectTransfrom), "stickRectTransfrom");
}

void StickSkin::OnActivate() {
    Resize();
    SetAlpha(1.0f);
    // Default and Follow start hidden until a touch; Fixed and Reset keep full opacity.
    if (ShowsOnlyWhileHeld()) SetAlpha(0.0f);
}

void StickSkin::OnDown() {
    if (ShowsOnlyWhileHeld()) FadeTo(1.0f);
}

void StickSkin::OnUp() {
    if (ShowsOnlyWhileHeld()) FadeTo(0.0f);
}

void StickSkin::OnDeactivate() { SetAlpha(0.0f); }

void StickSkin::OnUpdate() {
    const VirtualJoystick* joystick = virtualJoystick.Get();
    if (!joystick) return;
    Place(centerRectTransfrom.Get(), joystick->StartPosition());
    UpdateKnob(*joystick);
}

void StickSkin::Resize() {
    const VirtualJoystick* joystick = virtualJoystick.Get();
    const engine::RectTransform* ring = centerRectTransfrom.Get();
    if (!joystick || !ring) return;
    const float ringScale = ring->lossyScale().x;
    // The size is divided by this scale, so zero and NaN are turned away; a negative, mirrored
    // scale is fine because its absolute value is used.
    if (!(std::fabs(ringScale) > 0.0f)) {
        engine::Log::Error(engine::Log::Format(
            "Joystick skin on \"{0}\": the ring has no width in world space (scale x {1}); sizes left as they are",
            name(), ringScale));
        return;
    }
    // Sizes are in the ring's own units: a 1 cm radius at 63 pixels per centimetre and scale 2
    // gives 126 / 2 = 63. A movementRadius changed while active affects the input at once, but the
    // drawing only at the next Resize.
    ApplySizes(engine::Mathf::Round(2.0f * joystick->movementRadius * VirtualJoystick::PxPerCm() / std::fabs(ringScale)));
}

bool StickSkin::ShowsOnlyWhileHeld() const {
    const VirtualJoystick* joystick = virtualJoystick.Get();
    // Without a joystick the skin counts as hidden until held, so activation leaves it invisible.
    if (!joystick) return true;
    return joystick->joystickType == JoystickTypes::Default || joystick->joystickType == JoystickTypes::Follow;
}

void StickSkin::SetAlpha(float alpha) {
    // A fade still running would overwrite the value set here.
    fade_.Kill();
    if (engine::CanvasGroup* group = mainCanvasGroup.Get()) group->alpha = alpha;
}

void StickSkin::FadeTo(float alpha) {
    fade_.Kill();
    if (engine::CanvasGroup* group = mainCanvasGroup.Get())
        fade_ = engine::Tweens::Fade(group, alpha, displayAnimationDuration);
}

void StickSkin::Place(engine::RectTransform* element, engine::Vector2 screenPosition) {
    if (!element) return;
    const engine::Vector3 position = element->position();
    element->SetPosition({screenPosition.x, screenPosition.y, position.z});
}

void StickSkin::SetSquareSize(engine::RectTransform* element, float size) {
    if (element) element->SetSizeDelta({size, size});
}

}  // namespace TarvoTools::TouchInput::Joystick::Skins

ENGINE_REGISTER_TYPE(TarvoTools::TouchInput::Joystick::Skins::StickSkin) {
    using Skin = TarvoTools::TouchInput::Joystick::Skins::StickSkin;
    type.Base<TarvoTools::TouchInput::Joystick::Skin>();
    // These strings are the registered names, spelling included, and stay as they are if a member
    // is renamed.
    type.Field("stickFactorRadius", &Skin::stickFactorRadius);
    type.Field("mainCanvasGroup", &Skin::mainCanvasGroup);
    type.Field("rootRectTransfrom", &Skin::rootRectTransfrom);
    type.Field("centerRectTransfrom", &Skin::centerRectTransfrom);
    type.Field("stickRectTransfrom", &Skin::stickRectTransfrom);
    type.Field("displayAnimationDuration", &Skin::displayAnimationDuration);
}
