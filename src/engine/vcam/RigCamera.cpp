/*
 * Collects the virtual cameras on a rig's direct child objects and caches them. ChildCameras
 * refreshes the list on demand and hands out a view into it, which a later refresh can invalidate.
 */
#include "engine/vcam/RigCamera.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/SceneObject.h"

namespace engine::vcam {

std::span<const Ref<VirtualCameraBase>> RigCamera::ChildCameras() {
    // Compares the number of child objects, not of cameras, since children without a camera are
    // left out of the list.
    if (!childrenRead_ || transform().childCount() != childObjectCount_) RefreshChildren();
    return children_;
}

void RigCamera::RefreshChildren() {
    children_.clear();
    const Transform& own = transform();
    childObjectCount_ = own.childCount();
    for (std::size_t i = 0; i < childObjectCount_; ++i)
        if (VirtualCameraBase* child = own.GetChild(i)->sceneObject().GetComponent<VirtualCameraBase>())
            children_.emplace_back(child);
    childrenRead_ = true;
}

void RigCamera::OnEnable() {
    VirtualCameraBase::OnEnable();
    RefreshChildren();
}

}  // namespace engine::vcam

ENGINE_REGISTER_TYPE(engine::vcam::RigCamera) { type.Base<engine::vcam::VirtualCameraBase>(); }
