#pragma once
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

/// Position, rotation and scale of a scene object, relative to its parent, and the hierarchy of
/// children. World values are derived from the local ones and cached until something above changes.
class Transform : public Component {
public:
    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& position);
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& rotation);
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& scale);
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

    Vector3 position() const;
    void SetPosition(const Vector3& position);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& rotation);
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Quaternion::Euler(degrees)); }
    /// World scale along the transform's own axes: exact unless a non-uniformly scaled ancestor turned
    /// against it skews the result, then the closest per-axis fit.
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    /// Turns the transform so its forward axis points along `direction`.
    void SetForward(const Vector3& direction);

    const Matrix4x4& localToWorldMatrix() const { return dirty_ ? RebuildWorld() : localToWorld_; }
    /// The inverse of `localToWorldMatrix`, cached with it (moving a child of this transform asks
    /// for it every time).
    const Matrix4x4& worldToLocalMatrix() const;

    Vector3 TransformPoint(const Vector3& point) const { return localToWorldMatrix().MultiplyPoint3x4(point); }
    /// Rotates a direction into world space (no scale).
    Vector3 TransformDirection(const Vector3& direction) const { return rotation() * direction; }
    /// Rotates and scales a vector into world space (no translation).
    Vector3 TransformVector(const Vector3& vector) const { return localToWorldMatrix().MultiplyVector(vector); }
    Vector3 InverseTransformPoint(const Vector3& point) const;
    Vector3 InverseTransformDirection(const Vector3& direction) const;
    Vector3 InverseTransformVector(const Vector3& vector) const;

    /// Moves by `delta`, in world space or along the transform's own axes.
    void Translate(const Vector3& delta, bool inWorldSpace = false);
    /// Rotates by Euler degrees, about the transform's own axes or the world's.
    void Rotate(const Vector3& eulerDegrees, bool inWorldSpace = false);
    /// Turns forward towards `target`, keeping up as close to `worldUp` as possible.
    void LookAt(const Vector3& target, const Vector3& worldUp = Vector3::up());

    Transform* parent() const { return parent_; }
    /// Moves under `parent` (a root of the current scene when null). With `worldPositionStays`, the
    /// world position, rotation and scale are kept; otherwise the local ones are. Refuses, with an
    /// error in the log, a parent that is this transform or one of its descendants.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& root();
    bool IsChildOf(const Transform& ancestor) const;

    std::size_t childCount() const { return children_.size(); }
    Transform* GetChild(std::size_t index) const { return children_[index]; }
    /// The direct child with this name, or the descendant along a path of names ("A/B").
    Transform* Find(std::string_view nameOrPath) const;
    /// Position among its siblings (among the scene's roots for a root).
    std::size_t GetSiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    /// Moves every child to the root of the scene, keeping their world placement.
    void DetachChildren();

    /// Changes each time the world matrix is recomputed: a cache of something derived from the
    /// world placement is fresh while the number it was built at is still current. Read it after
    /// `localToWorldMatrix()`, which brings the matrix up to date.
    std::uint64_t worldVersion() const { return worldVersion_; }
    /// Has `*flag` set to 1 whenever this transform's world placement goes stale (it or a parent
    /// moved), so a cache of something placed by it need not poll the transform. The flag must
    /// outlive the registration; `RemoveMoveFlag` before it goes.
    void AddMoveFlag(std::uint8_t* flag) const;
    void RemoveMoveFlag(std::uint8_t* flag) const;

protected:
    /// Marks this subtree's cached world values stale.
    void MarkDirty();

private:
    friend class SceneObject;
    /// Recomputes the cached world values of a dirty transform (inline above: the clean case is
    /// asked for constantly).
    const Matrix4x4& RebuildWorld() const;
    /// Sets the local rotation to `normalized`, made from `asked` under the parent placement
    /// `under`, and keeps the ask.
    void SetLocalRotationAsked(const Quaternion& normalized, const Quaternion& asked, std::uint64_t under);
    void DetachFromParentOrScene();

    /// `rotationAskedUnder_` of a local ask; world versions start at 1.
    static constexpr std::uint64_t kAskedLocally = 0;
    /// `rotationAskedUnder_` before any ask.
    static constexpr std::uint64_t kNothingAsked = ~std::uint64_t{0};

    Vector3 localPosition_ = Vector3::zero();
    Quaternion localRotation_ = Quaternion::identity();
    Vector3 localScale_ = Vector3::one();
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable Matrix4x4 localToWorld_ = Matrix4x4::identity();
    mutable Quaternion worldRotation_ = Quaternion::identity();
    mutable bool dirty_ = true;
    mutable bool rotationStale_ = false;  ///< `worldRotation_` not yet made for the current world matrix
    mutable std::uint64_t worldVersion_ = 0;
    mutable Matrix4x4 worldToLocal_ = Matrix4x4::identity();
    mutable std::uint64_t inverseVersion_ = 0;  ///< the world version `worldToLocal_` was made at
    /// The last rotation asked for and what under: `kAskedLocally` for a local one, else the
    /// parent's world version it was turned into a local one at. `localRotation_` is what that ask
    /// gave, as every change of it goes through an ask.
    Quaternion rotationAsked_ = Quaternion::identity();
    std::uint64_t rotationAskedUnder_ = kNothingAsked;
    /// The move flags: the first few in place (a renderer's, a collider's, a body's), so waking a
    /// tree registers them without allocating; any more in `moreMoveFlags_`. Empty places are null.
    mutable std::array<std::uint8_t*, 3> moveFlags_{};
    mutable std::vector<std::uint8_t*> moreMoveFlags_;
};

}  // namespace engine
