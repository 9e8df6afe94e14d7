#pragma once
#include <cstdint>
#include <optional>
#include <span>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/render/CameraClearFlags.h"
#include "engine/render/RenderTexture.h"

namespace engine {

/// A view into the world: where it is drawn from (its transform, looking down its forward +Z), how it
/// projects (perspective or orthographic), what it clears to and what it draws into (the screen, or a
/// `RenderTexture`). Also converts between world and screen positions for gameplay.
///
/// Screen positions are pixels of the camera's target with the origin at the bottom-left corner.
/// Camera space is the usual one for rendering: it looks down −Z.
class Camera : public Behaviour {
public:
    /// Vertical field of view in degrees, for perspective projection.
    float fieldOfView = 60.0f;
    bool orthographic = false;
    /// Half the view's height in world units, for orthographic projection.
    float orthographicSize = 5.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    /// Layers drawn, one bit each.
    std::int32_t cullingMask = -1;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.192f, 0.302f, 0.475f, 0.0f};
    /// Draw order among cameras: lower draws first.
    float depth = 0.0f;
    /// Where the camera draws; empty for the screen.
    Ref<RenderTexture> targetTexture;

    /// The first enabled camera (in the order cameras were enabled) whose object is tagged
    /// "MainCamera", else nullptr.
    static Camera* main();
    /// Every enabled camera, in the order they were enabled.
    static std::span<Camera* const> allCameras();

    /// Pixel size of the target: the target texture's, else the screen's.
    int pixelWidth() const;
    int pixelHeight() const;
    /// Width over height of the target (1 for a target without height).
    float aspect() const;

    /// World to camera space: `Scale(1, 1, −1) × worldToLocal` of the transform, unless overridden.
    Matrix4x4 worldToCameraMatrix() const;
    /// Replaces the view matrix until `ResetWorldToCameraMatrix` (camera shakes use it).
    void setWorldToCameraMatrix(const Matrix4x4& matrix) { worldToCameraOverride_ = matrix; }
    /// Hands the view matrix back to the transform.
    void ResetWorldToCameraMatrix() { worldToCameraOverride_.reset(); }
    bool hasWorldToCameraOverride() const { return worldToCameraOverride_.has_value(); }
    /// Camera space to world: the inverse of `worldToCameraMatrix`.
    Matrix4x4 cameraToWorldMatrix() const;
    /// Camera space to OpenGL clip space, from the lens fields and the target's aspect.
    Matrix4x4 projectionMatrix() const;

    /// Pixels (origin bottom-left); z is the distance in front of the camera along its view axis.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    /// The world point under pixel (x, y) at `screen.z` in front of the camera.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    /// The ray from the near plane through pixel (x, y), away from the camera.
    Ray ScreenPointToRay(const Vector3& screen) const;
    /// Viewport positions run from (0, 0) bottom-left to (1, 1) top-right; z as for screen points.
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    /// What the projection is made from; the matrix is kept until one of them changes.
    struct Lens {
        bool orthographic = false;
        float fieldOfView = 0, orthographicSize = 0, nearClipPlane = 0, farClipPlane = 0, aspect = 0;
        bool operator==(const Lens&) const = default;
    };

    /// The view matrix and its inverse, made again when the transform's world version moves on.
    void RefreshView() const;

    std::optional<Matrix4x4> worldToCameraOverride_;
    // Screen conversions run many times a frame (the pusher, the UI): the matrices and their
    // inverses are cached.
    mutable std::optional<Lens> projectedLens_;
    mutable Matrix4x4 projection_;
    mutable Matrix4x4 clipToView_;  ///< inverse of `projection_`
    mutable std::uint64_t viewVersion_ = 0;  ///< the transform's world version `view_` was made at
    mutable Matrix4x4 view_;
    mutable Matrix4x4 viewToWorld_;  ///< inverse of `view_`
};

}  // namespace engine
