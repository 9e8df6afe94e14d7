#pragma once
#include "engine/vcam/StateDrivenCamera.h"
#include "tarvo-tools/camera/ManagedCameraOf.h"

namespace TarvoTools::CameraManager {

/// A managed camera over a rig that picks a child camera by animation state.
class ManagedStateDrivenCamera : public ManagedCameraOf<engine::vcam::StateDrivenCamera> {
public:
    engine::vcam::StateDrivenCamera* stateDrivenCamera() const { return typed(); }
};

}  // namespace TarvoTools::CameraManager
