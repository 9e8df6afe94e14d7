#pragma once
#include "engine/vcam/VirtualCamera.h"
#include "tarvo-tools/camera/ManagedCameraOf.h"

namespace TarvoTools::CameraManager {

/// A managed camera over a plain virtual camera.
class ManagedVirtualCamera : public ManagedCameraOf<engine::vcam::VirtualCamera> {
public:
    engine::vcam::VirtualCamera* virtualCamera() const { return typed(); }
};

}  // namespace TarvoTools::CameraManager
