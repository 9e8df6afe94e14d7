#pragma once

namespace TarvoTools::TouchInput {

/// How many fingers the manager believes are down, as far as its one-or-two-finger modes care.
enum class TouchState { NONE = 0, SINGLE = 1, DOUBLE = 2 };

}  // namespace TarvoTools::TouchInput
