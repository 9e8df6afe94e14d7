#pragma once

namespace TarvoTools::TouchInput {

/// Mouse-cursor use on desktops: locked for navigating the 3D view, free over menus.
enum class CursorMode { NAV3D = 0, MENU = 1 };

}  // namespace TarvoTools::TouchInput
