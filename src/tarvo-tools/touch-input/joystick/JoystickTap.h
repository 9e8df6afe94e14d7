#pragma once
#include "engine/math/Vector2.h"

namespace TarvoTools::TouchInput::Joystick {

/// A tap seen by an active joystick, at the finger's screen position in pixels.
struct JoystickTap {
    engine::Vector2 Position;
};

}  // namespace TarvoTools::TouchInput::Joystick
