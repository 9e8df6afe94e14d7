#pragma once

namespace TarvoTools::TouchInput {

/// A swipe direction; at most one is reported per touch.
enum class TouchMoveType { None = 0, Up = 1, Down = 2, Right = 3, Left = 4 };

}  // namespace TarvoTools::TouchInput
