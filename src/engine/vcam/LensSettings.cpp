/*
 * Interpolates lens values and copies them onto a real camera. Both work on all four values
 * whatever the projection, so perspective and orthographic cameras share one path.
 */
#include "engine/vcam/LensSettings.h"

#include "engine/content/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"

namespace engine::vcam {

LensSettings LensSettings::Lerp(const LensSettings& a, const LensSettings& b, float t) {
    // The values are matched to the fields by position; since all are floats, reordering the
    // fields would mix them up without a compile error.
    return {Mathf::LerpUnclamped(a.fieldOfView, b.fieldOfView, t),
            Mathf::LerpUnclamped(a.orthographicSize, b.orthographicSize, t),
            Mathf::LerpUnclamped(a.nearClipPlane, b.nearClipPlane, t),
            Mathf::LerpUnclamped(a.farClipPlane, b.farClipPlane, t)};
}

void LensSettings::ApplyTo(Camera& camera) const {
    // The projection mode itself is left as the camera has it.
    camera.fieldOfView = fieldOfView;
    camera.orthographicSize = orthographicSize;
    camera.nearClipPlane = nearClipPlane;
    camera.farClipPlane = farClipPlane;
}

}  // namespace engine::vcam

ENGINE_REGISTER_TYPE(engine::vcam::LensSettings) {
    using engine::vcam::LensSettings;
    type.Field("fieldOfView", &LensSettings::fieldOfView);
    type.Field("orthographicSize", &LensSettings::orthographicSize);
    type.Field("nearClipPlane", &LensSettings::nearClipPlane);
    type.Field("farClipPlane", &LensSettings::farClipPlane);
}
