#pragma once
#include "engine/math/Vector2.h"

namespace TarvoTools::TouchInput::Joystick {

/// One frame of stick input: `Value` has length 1 at the edge of the movement circle (never more),
/// `Normalized` is its direction and `Magnitude` its length.
struct JoystickInput {
    engine::Vector2 Value;
    engine::Vector2 Normalized;
    float Magnitude = 0.0f;
};

}  // namespace TarvoTools::TouchInput::Joystick
