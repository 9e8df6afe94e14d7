#pragma once

namespace TarvoTools::TouchInput::Joystick {

/// Axes the knob may move along: both, or locked to the base's horizontal or vertical line.
enum class DirectionTypes { Both = 0, Horizontal = 1, Vertical = 2 };

}  // namespace TarvoTools::TouchInput::Joystick
