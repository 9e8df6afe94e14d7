#pragma once

namespace TarvoTools::TouchInput {

/// Whether finger `fingerId` is over an interactive user-interface element, as the current UI event
/// system reports it; false when there is no event system.
bool IsFingerOverUI(int fingerId);

}  // namespace TarvoTools::TouchInput
