#pragma once
#include "engine/vcam/ClearShot.h"
#include "tarvo-tools/camera/ManagedCameraOf.h"

namespace TarvoTools::CameraManager {

/// A managed camera over a rig that picks among its child cameras by shot quality.
class ManagedClearShot : public ManagedCameraOf<engine::vcam::ClearShot> {
public:
    engine::vcam::ClearShot* clearShot() const { return typed(); }
};

}  // namespace TarvoTools::CameraManager
