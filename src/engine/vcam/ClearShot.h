#pragma once
#include <cstdint>

#include "engine/vcam/SwitchingRig.h"

namespace engine::vcam {

/// A rig that shows the child with the best shot of its look-at target: a child sees the target when
/// the target is inside its field of view and no collider on `collideAgainst` lies between them (a
/// physics ray cast; the target's own colliders do not count). Seeing children beat the others, then
/// the higher priority wins, then the earlier child. A child without a look-at target always sees.
class ClearShot : public SwitchingRig {
public:
    /// Layers that block a shot.
    std::int32_t collideAgainst = ~(1 << 2);

    /// 1 when `child` (with its state of this frame) sees its look-at target, else 0.
    float ShotQuality(const VirtualCameraBase& child) const;

protected:
    VirtualCameraBase* ChooseChild(float deltaTime) override;
};

}  // namespace engine::vcam
