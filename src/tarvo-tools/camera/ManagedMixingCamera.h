#pragma once
#include "engine/vcam/MixingCamera.h"
#include "tarvo-tools/camera/ManagedCameraOf.h"

namespace TarvoTools::CameraManager {

/// A managed camera over a weighted mix of child cameras.
class ManagedMixingCamera : public ManagedCameraOf<engine::vcam::MixingCamera> {
public:
    engine::vcam::MixingCamera* mixingCamera() const { return typed(); }
};

}  // namespace TarvoTools::CameraManager
