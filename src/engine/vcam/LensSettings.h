#pragma once

namespace engine {
class Camera;
}

namespace engine::vcam {

/// The lens part of a camera state: what a virtual camera sets on the real camera besides its pose.
struct LensSettings {
    /// Vertical degrees, for perspective cameras.
    float fieldOfView = 60.0f;
    /// Half the view's height in world units, for orthographic cameras.
    float orthographicSize = 5.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;

    /// Every value interpolated from `a` to `b` by `t` (unclamped).
    static LensSettings Lerp(const LensSettings& a, const LensSettings& b, float t);
    /// Writes the lens into the camera's fields.
    void ApplyTo(Camera& camera) const;
};

}  // namespace engine::vcam
