/*
 * Sizes a ring and a knob from the movement circle and draws the knob at the joystick's current
 * position. The base class decides when: it calls ApplySizes on activation or a limit change, and
 * UpdateKnob each frame after placing the ring.
 */
#include "tarvo-tools/touch-input/joystick/skins/Default.h"

#include "engine/content/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "tarvo-tools/touch-input/joystick/VirtualJoystick.h"

namespace TarvoTools::TouchInput::Joystick::Skins {

void Default::SetLimitType(LimitType type) {
    limitType = type;
    const VirtualJoystick* joystick = virtualJoystick.Get();
    // An inactive skin needs no resize now, because OnActivate resizes with the new limit.
    if (joystick && joystick->IsActivated()) Resize();
}

void Default::ApplySizes(float diameter) {
    // For a diameter of 200 and a factor of 0.5 the knob is 100, and the ring 200 for Center, 100
    // for EdgeIn and 300 for EdgeOut. The knob's travel is unaffected.
    const float knob = engine::Mathf::Round(stickFactorRadius * diameter);
    float ring = diameter;
    if (limitType == LimitType::EdgeIn) ring -= knob;
    else if (limitType == LimitType::EdgeOut) ring += knob;
    SetSquareSize(centerRectTransfrom.Get(), ring);
    SetSquareSize(stickRectTransfrom.Get(), knob);
}

void Default::UpdateKnob(const VirtualJoystick& joystick) {
    Place(stickRectTransfrom.Get(), joystick.CurrentPosition());
}

}  // namespace TarvoTools::TouchInput::Joystick::Skins

ENGINE_REGISTER_TYPE(TarvoTools::TouchInput::Joystick::Skins::Default) {
    using TarvoTools::TouchInput::Joystick::Skins::LimitType;
    type.Base<TarvoTools::TouchInput::Joystick::Skins::StickSkin>();
    type.Enum("limitType", &TarvoTools::TouchInput::Joystick::Skins::Default::limitType,
              {{"Center", LimitType::Center}, {"EdgeOut", LimitType::EdgeOut}, {"EdgeIn", LimitType::EdgeIn}});
}
