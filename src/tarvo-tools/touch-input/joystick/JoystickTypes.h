#pragma once

namespace TarvoTools::TouchInput::Joystick {

/// Where the joystick's base sits: under the finger at each touch (`Default`), under the finger and
/// dragged along behind it (`Follow`), at its rest position, catching only touches near it
/// (`Fixed`), or under the finger and back to the rest position at release (`Reset`).
enum class JoystickTypes { Default = 0, Follow = 1, Fixed = 2, Reset = 3 };

}  // namespace TarvoTools::TouchInput::Joystick
