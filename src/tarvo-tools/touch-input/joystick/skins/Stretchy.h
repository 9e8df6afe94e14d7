#pragma once
#include "tarvo-tools/touch-input/joystick/skins/StickSkin.h"

namespace TarvoTools::TouchInput::Joystick::Skins {

/// A knob that stays on the base and stretches toward the finger: longer along its own up axis the
/// further the stick is pushed, and turned to point where it is pushed.
class Stretchy final : public StickSkin {
public:
    /// Stretch of the knob per unit of input, 1 ÷ `stickFactorRadius`, set at activation.
    float ScaleFactor() const { return scaleFactor; }

protected:
    void ApplySizes(float diameter) override;
    /// The knob stays on the base, stretched and turned toward the input.
    void UpdateKnob(const VirtualJoystick& joystick) override;

private:
    float scaleFactor = 2.0f;
};

}  // namespace TarvoTools::TouchInput::Joystick::Skins
