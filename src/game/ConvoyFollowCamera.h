#pragma once
#include "tarvo-tools/camera/ManagedVirtualCamera.h"

namespace Games {

/// The level's camera during play, switched to when the player taps to start. Its framing is the
/// designer's setting of the virtual camera; the type names it for the level and the camera manager.
class ConvoyFollowCamera : public TarvoTools::CameraManager::ManagedVirtualCamera {};

}  // namespace Games
