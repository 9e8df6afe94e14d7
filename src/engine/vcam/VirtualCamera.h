#pragma once
#include "engine/vcam/FramedCamera.h"

namespace engine::vcam {

/// The plain virtual camera: it keeps `followOffset`, expressed in the follow target's own frame,
/// from its follow target, and looks at its look-at target.
class VirtualCamera : public FramedCamera {
public:
    /// Offset from the follow target along the target's right, up and forward axes.
    Vector3 followOffset{0.0f, 0.0f, -10.0f};

protected:
    Vector3 DesiredPosition(const Transform& follow) const override;
};

}  // namespace engine::vcam
