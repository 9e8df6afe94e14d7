#pragma once
#include "tarvo-tools/camera/ManagedVirtualCamera.h"

namespace Games {

/// The camera of the win sequence, switched to when the convoy reaches the arrival. Its framing is the designer's
/// setting of the virtual camera; the type names it for the level and the camera manager.
class OutroCamera : public TarvoTools::CameraManager::ManagedVirtualCamera {};

}  // namespace Games
