/*
 * Keeps the list of enabled cameras and converts positions between world space, the viewport and
 * screen pixels. The conversions share two cached matrices: the view, remade when the transform's
 * world version changes, and the projection, remade when a lens field or the target's aspect
 * changes. Screen conversions only scale to and from viewport positions, so the real mapping lives
 * in the viewport pair. The caches are filled on demand from const methods, so a cached member is
 * read only after the call that refreshes it.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/content/TypeRegistry.h"
#include "engine/input/Screen.h"

namespace engine {
namespace {

/// Enabled cameras in the order they were enabled.
std::vector<Camera*>& EnabledCameras() {
    // A function-local static is built on first use, so the list exists however early a camera is
    // enabled.
    static std::vector<Camera*> cameras;
    return cameras;
}

/// A clip-space w too close to zero to divide by keeps its sign at this size.
constexpr float kSmallestW = 1e-7f;

Vector3 PerspectiveDivide(const Vector4& clip) {
    // A w of -1e-9 becomes -1e-7 and a w of 0 becomes 1e-7, so the quotient stays on the side its
    // sign asks for.
    const float w = std::abs(clip.w) < kSmallestW ? std::copysign(kSmallestW, clip.w) : clip.w;
    return Vector3(clip.x / w, clip.y / w, clip.z / w);
}

}  // namespace

Camera* Camera::main() {
    for (Camera* camera : EnabledCameras())
        if (camera->sceneObject().CompareTag("MainCamera")) return camera;
    return nullptr;
}

// The span looks straight into the live list: enabling or disabling a camera may invalidate it, so
// copy it before doing either while walking.
std::span<Camera* const> Camera::allCameras() { return EnabledCameras(); }

void Camera::OnEnable() { EnabledCameras().push_back(this); }

void Camera::OnDisable() { std::erase(EnabledCameras(), this); }

int Camera::pixelWidth() const {
    if (const RenderTexture* texture = targetTexture.Get()) return texture->width();
    return Screen::width();
}

int Camera::pixelHeight() const {
    if (const RenderTexture* texture = targetTexture.Get()) return texture->height();
    return Screen::height();
}

float Camera::aspect() const {
    const int height = pixelHeight();
    return height > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(height) : 1.0f;
}

void Camera::RefreshView() const {
    const Transform& placement = transform();
    const Matrix4x4& worldToLocal = placement.worldToLocalMatrix();
    if (viewVersion_ == placement.worldVersion()) return;
    // The flip is applied after worldToLocal: a point at local z = 5, ahead of the object, lands
    // at view z = -5.
    view_ = Matrix4x4::Scale(Vector3(1.0f, 1.0f, -1.0f)) * worldToLocal;
    viewToWorld_ = view_.inverse();
    viewVersion_ = placement.worldVersion();
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    if (worldToCameraOverride_) return *worldToCameraOverride_;
    RefreshView();
    return view_;
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
    // An override is inverted on each call and never written to the cache, so resetting it brings
    // back the transform's matrices untouched.
    if (worldToCameraOverride_) return worldToCameraOverride_->inverse();
    RefreshView();
    return viewToWorld_;
}

Matrix4x4 Camera::projectionMatrix() const {
    const Lens lens{orthographic, fieldOfView, orthographicSize, nearClipPlane, farClipPlane, aspect()};
    // An empty `projectedLens_` equals no lens, so the first call builds the matrices.
    if (projectedLens_ == lens) return projection_;
    projectedLens_ = lens;
    if (!orthographic) {
        projection_ = Matrix4x4::Perspective(fieldOfView, lens.aspect, nearClipPlane, farClipPlane);
    } else {
        // Half height 5 at aspect 2 gives half width 10, a view 20 units wide.
        const float halfWidth = orthographicSize * lens.aspect;
        projection_ = Matrix4x4::Ortho(-halfWidth, halfWidth, -orthographicSize, orthographicSize, nearClipPlane, farClipPlane);
    }
    clipToView_ = projection_.inverse();
    return projection_;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector3 view = worldToCameraMatrix().MultiplyPoint3x4(world);
    const Vector3 ndc = PerspectiveDivide(projectionMatrix() * Vector4(view, 1.0f));
    // Maps -1..1 to 0..1 and turns view z = -5 into distance 5; a point behind the camera gets a
    // negative z.
    return Vector3((ndc.x + 1.0f) * 0.5f, (ndc.y + 1.0f) * 0.5f, -view.z);
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    // Unproject the pixel at the near and far planes and take the point at the asked depth between
    // them: the same for both projections, and for any projection matrix.
    projectionMatrix();  // brings `clipToView_` up to date
    const Matrix4x4& clipToView = clipToView_;
    const float x = viewport.x * 2.0f - 1.0f;
    const float y = viewport.y * 2.0f - 1.0f;
    const Vector3 onNear = PerspectiveDivide(clipToView * Vector4(x, y, -1.0f, 1.0f));
    const Vector3 onFar = PerspectiveDivide(clipToView * Vector4(x, y, 1.0f, 1.0f));
    const float span = onNear.z - onFar.z;  // view space looks down −Z
    // With planes at 0.3 and 1000 and depth 10, the span is 999.7 and t = 9.7 / 999.7. Depths
    // outside the planes extrapolate; a zero span falls back to the near point.
    const float t = std::abs(span) > 0.0f ? (viewport.z + onNear.z) / span : 0.0f;
    const Vector3 view = Vector3::LerpUnclamped(onNear, onFar, t);
    return cameraToWorldMatrix().MultiplyPoint3x4(view);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector3 viewport = WorldToViewportPoint(world);
    return Vector3(viewport.x * static_cast<float>(pixelWidth()), viewport.y * static_cast<float>(pixelHeight()),
                   viewport.z);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    // At least one pixel, so a target without size doesn't divide by zero.
    const float width = static_cast<float>(std::max(pixelWidth(), 1));
    const float height = static_cast<float>(std::max(pixelHeight(), 1));
    return ViewportToWorldPoint(Vector3(screen.x / width, screen.y / height, screen.z));
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    const Vector3 onNear = ScreenToWorldPoint(Vector3(screen.x, screen.y, nearClipPlane));
    const Vector3 onFar = ScreenToWorldPoint(Vector3(screen.x, screen.y, farClipPlane));
    return Ray(onNear, onFar - onNear);
}

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::Camera) {
    using engine::Camera;
    using engine::CameraClearFlags;
    type.Base<engine::Behaviour>();
    type.Field("fieldOfView", &Camera::fieldOfView);
    type.Field("orthographic", &Camera::orthographic);
    type.Field("orthographicSize", &Camera::orthographicSize);
    type.Field("nearClipPlane", &Camera::nearClipPlane);
    type.Field("farClipPlane", &Camera::farClipPlane);
    type.Field("cullingMask", &Camera::cullingMask);
    // Names are paired with values by hand, so a new clear flag needs its own entry here.
    type.Enum("clearFlags", &Camera::clearFlags,
              {{"Skybox", CameraClearFlags::Skybox}, {"SolidColor", CameraClearFlags::SolidColor},
               {"Depth", CameraClearFlags::Depth}, {"Nothing", CameraClearFlags::Nothing}});
    type.Field("backgroundColor", &Camera::backgroundColor);
    type.Field("depth", &Camera::depth);
}
