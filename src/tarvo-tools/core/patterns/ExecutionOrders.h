#pragma once

namespace TarvoTools::Core::DesignPatterns {

/// Update-order numbers of the publisher's singletons: auto-created services run before scene
/// singletons, and both before components of the default order (0).
inline constexpr int SingletonAutoInitializeExecutionOrder = -1100;
inline constexpr int SingletonExecutionOrder = -1000;

}  // namespace TarvoTools::Core::DesignPatterns
