#pragma once
#include "engine/vcam/BlendListCamera.h"
#include "tarvo-tools/camera/ManagedCameraOf.h"

namespace TarvoTools::CameraManager {

/// A managed camera over a rig that plays a sequence of child cameras.
class ManagedBlendListCamera : public ManagedCameraOf<engine::vcam::BlendListCamera> {
public:
    engine::vcam::BlendListCamera* blendListCamera() const { return typed(); }
};

}  // namespace TarvoTools::CameraManager
