#pragma once

namespace TarvoTools::TouchInput::Joystick {

/// When input counts as given: as soon as the knob leaves the base (`None`), once it has left the
/// dead zone for the rest of the touch (`First`), or only while it is outside the dead zone (`Every`).
enum class DeadZoneTypes { None = 0, First = 1, Every = 2 };

}  // namespace TarvoTools::TouchInput::Joystick
