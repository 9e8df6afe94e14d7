/*
 * Turns followOffset by the target's rotation before adding it, so the default of -10 on z stays
 * 10 units behind the target whichever way it faces.
 */
#include "engine/vcam/VirtualCamera.h"

#include "engine/content/TypeRegistry.h"

namespace engine::vcam {

Vector3 VirtualCamera::DesiredPosition(const Transform& follow) const {
    return follow.position() + follow.rotation() * followOffset;
}

}  // namespace engine::vcam

ENGINE_REGISTER_TYPE(engine::vcam::VirtualCamera) {
    type.Base<engine::vcam::FramedCamera>();
    type.Field("followOffset", &engine::vcam::VirtualCamera::followOffset);
}
