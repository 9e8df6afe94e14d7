#pragma once
#include <cstddef>
#include <vector>

#include "engine/vcam/RigCamera.h"

namespace engine::vcam {

/// A rig whose state is the weighted mix of its first `kMaxChildren` children: child i counts with
/// `weights[i]` (0 when the list is shorter). Positions and lens values are weighted averages,
/// rotations are mixed spherically in child order. With no usable child of positive weight it shows
/// its first usable child.
class MixingCamera : public RigCamera {
public:
    static constexpr std::size_t kMaxChildren = 8;

    std::vector<float> weights = std::vector<float>(kMaxChildren, 0.5f);

    /// Weight of child `index` (0 past the list).
    float GetWeight(std::size_t index) const { return index < weights.size() ? weights[index] : 0.0f; }
    /// Sets the weight of child `index`; an index of kMaxChildren or more is reported and ignored.
    void SetWeight(std::size_t index, float weight);

protected:
    void ComputeState(float deltaTime, bool previousValid, CameraState& state) override;
};

}  // namespace engine::vcam
