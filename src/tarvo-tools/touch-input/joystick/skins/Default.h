#pragma once
#include "tarvo-tools/touch-input/joystick/skins/LimitType.h"
#include "tarvo-tools/touch-input/joystick/skins/StickSkin.h"

namespace TarvoTools::TouchInput::Joystick::Skins {

/// A ring at the base and a knob under the finger.
class Default final : public StickSkin {
public:
    LimitType limitType = LimitType::Center;

    /// Sets how the ring is sized against the knob; an active joystick's skin is resized at once.
    void SetLimitType(LimitType type);

protected:
    void ApplySizes(float diameter) override;
    /// The knob goes under the finger.
    void UpdateKnob(const VirtualJoystick& joystick) override;
};

}  // namespace TarvoTools::TouchInput::Joystick::Skins
