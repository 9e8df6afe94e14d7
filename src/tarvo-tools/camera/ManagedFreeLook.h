#pragma once
#include "engine/vcam/FreeLook.h"
#include "tarvo-tools/camera/ManagedCameraOf.h"

namespace TarvoTools::CameraManager {

/// A managed camera over an orbiting rig.
class ManagedFreeLook : public ManagedCameraOf<engine::vcam::FreeLook> {
public:
    engine::vcam::FreeLook* freeLook() const { return typed(); }
};

}  // namespace TarvoTools::CameraManager
