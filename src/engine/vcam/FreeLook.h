#pragma once
#include "engine/vcam/FramedCamera.h"

namespace engine::vcam {

/// One ring of a `FreeLook` rig: how high above the follow target and how far out from it.
struct Orbit {
    float height = 0.0f;
    float radius = 0.0f;
};

/// A camera orbiting its follow target on a surface through three rings (top, middle, bottom).
/// `xAxisValue` is the heading in degrees about world up (0 behind the target along world −Z);
/// `yAxisValue` runs from the bottom ring (0) through the middle one (0.5) to the top one (1), height
/// and radius interpolated between neighbouring rings. It looks at its look-at target, or at the
/// follow target when it has none. Damping runs along the orbit's heading frame.
class FreeLook : public FramedCamera {
public:
    Orbit topRig{4.5f, 1.75f};
    Orbit middleRig{2.5f, 3.0f};
    Orbit bottomRig{0.4f, 1.3f};
    /// Heading around the target, degrees.
    float xAxisValue = 0.0f;
    /// Position between the rings, 0..1 (clamped).
    float yAxisValue = 0.5f;

    /// The orbit at `yAxisValue`.
    Orbit CurrentOrbit() const;

protected:
    Vector3 DesiredPosition(const Transform& follow) const override;
    Quaternion DampingFrame(const Transform& follow) const override;
    Transform* AimTarget() const override;
};

}  // namespace engine::vcam
