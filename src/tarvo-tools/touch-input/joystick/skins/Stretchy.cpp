/*
 * Poses a knob that stretches on the spot instead of travelling with the finger. ApplySizes
 * derives scaleFactor from stickFactorRadius, and UpdateKnob reads it each time it poses the knob,
 * so sizes have to be applied first for the stretch to follow the setting.
 */
#include "tarvo-tools/touch-input/joystick/skins/Stretchy.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "tarvo-tools/touch-input/joystick/VirtualJoystick.h"

namespace TarvoTools::TouchInput::Joystick::Skins {

void Stretchy::ApplySizes(float diameter) {
    if (stickFactorRadius > 0.0f) {
        scaleFactor = 1.0f / stickFactorRadius;
    } else {
        engine::Log::Error(engine::Log::Format(
            "Stretchy skin on \"{0}\": stickFactorRadius must be positive, got {1}; the knob does not stretch", name(),
            stickFactorRadius));
        // Zero holds the knob's y scale at 1 for any input and avoids a division by zero.
        scaleFactor = 0.0f;
    }
    const float size = engine::Mathf::Round(stickFactorRadius * diameter);
    SetSquareSize(centerRectTransfrom.Get(), size);
    SetSquareSize(stickRectTransfrom.Get(), size);
}

void Stretchy::UpdateKnob(const VirtualJoystick& joystick) {
    engine::RectTransform* knob = stickRectTransfrom.Get();
    if (!knob) return;
    Place(knob, joystick.StartPosition());
    engine::Vector3 scale = knob->localScale();
    // With stickFactorRadius 0.5, scaleFactor is 2, so an input magnitude of 1 gives a y scale of
    // 3.
    scale.y = 1.0f + scaleFactor * joystick.InputMagnitude();
    knob->SetLocalScale(scale);
    // Up is (0, 1); turning it by `angle` counter-clockwise gives (-sin, cos) = the direction.
    const engine::Vector2 direction = joystick.InputNormalized();
    // An input of (1, 0) gives -90 degrees, a clockwise turn that points up to the right.
    const float angle = engine::Mathf::Atan2(-direction.x, direction.y) * engine::Mathf::Rad2Deg;
    knob->SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, angle));
}

}  // namespace TarvoTools::TouchInput::Joystick::Skins

ENGINE_REGISTER_TYPE(TarvoTools::TouchInput::Joystick::Skins::Stretchy) {
    type.Base<TarvoTools::TouchInput::Joystick::Skins::StickSkin>();
}
