#pragma once
#include <span>
#include <vector>

#include "engine/vcam/VirtualCameraBase.h"

namespace engine::vcam {

/// A virtual camera made of child virtual cameras: the first virtual camera on each direct child
/// object, in child order. Children without their own follow or look-at target use the rig's. The
/// list is read again whenever the number of child objects changes.
class RigCamera : public VirtualCameraBase {
public:
    /// The child cameras, live or not.
    std::span<const Ref<VirtualCameraBase>> ChildCameras();
    /// Reads the child cameras again.
    void RefreshChildren();

    void OnEnable() override;

protected:
    /// True when `child` may be shown: alive, enabled and active.
    static bool IsUsable(const VirtualCameraBase* child) { return child && child->isActiveAndEnabled(); }

private:
    std::vector<Ref<VirtualCameraBase>> children_;
    std::size_t childObjectCount_ = 0;
    bool childrenRead_ = false;
};

}  // namespace engine::vcam
