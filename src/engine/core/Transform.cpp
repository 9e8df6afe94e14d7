#include "engine/core/Transform.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace engine {
namespace {

/// The scale along each axis of `rotation` that `linear` applies: exact when `linear` is that
/// rotation times a per-axis scale, the nearest such scale when a skew makes it impossible.
Vector3 ScaleAlongAxes(const Matrix4x4& linear, const Quaternion& rotation) {
    // Sends the axis through the matrix and measures the result along the rotated axis. For a
    // rotation times the scale (2, 3, 4), right comes back as twice the rotated right, so x is 2;
    // a mirrored axis keeps its negative sign.
    auto along = [&](const Vector3& axis) { return Vector3::Dot(rotation * axis, linear.MultiplyVector(axis)); };
    return {along(Vector3::right()), along(Vector3::up()), along(Vector3::forward())};
}

/// Bit for bit the same value: setting it again changes nothing below, while a sign of zero or a
/// rounding the approximate comparisons let through could still change what is built from it.
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

// A value set to what it already is leaves the transform and its subtree clean: many components
// set their pose every frame whether or not it changed, and each such set would rebuild the world
// matrices below it and raise its move flags for nothing.
void Transform::SetLocalPosition(const Vector3& position) {
    if (SameBits(position, localPosition_)) return;
    localPosition_ = position;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& rotation) {
    if (rotationAskedUnder_ == kAskedLocally && SameBits(rotation, rotationAsked_)) return;
    SetLocalRotationAsked(Quaternion::Normalize(rotation), rotation, kAskedLocally);
}

void Transform::SetLocalRotationAsked(const Quaternion& normalized, const Quaternion& asked, std::uint64_t under) {
    rotationAsked_ = asked;
    rotationAskedUnder_ = under;
    if (SameBits(normalized, localRotation_)) return;
    localRotation_ = normalized;
    MarkDirty();
}

void Transform::SetLocalScale(const Vector3& scale) {
    if (SameBits(scale, localScale_)) return;
    localScale_ = scale;
    MarkDirty();
}

namespace {

/// The parent's world matrix times the local TRS matrix, composed without building the local one:
/// each local column is the rotation's column times its scale (the translation column as is), and
/// the product only needs the parent's upper three rows (both matrices are affine, bottom row
/// 0 0 0 1). Every element goes through the same float operations, in the same order, as
/// `Matrix4x4::TRS` followed by the full affine product, so the result is the same to the bit.
/// Column-major, like `Matrix4x4::m`.
void ComposeUnder(const Matrix4x4& parent, const Matrix4x4& rotation, const Vector3& position, const Vector3& scale,
                  Matrix4x4& out) {
    const float* p = parent.m;
    const float local[4][3] = {{rotation.m[0] * scale.x, rotation.m[1] * scale.x, rotation.m[2] * scale.x},
                               {rotation.m[4] * scale.y, rotation.m[5] * scale.y, rotation.m[6] * scale.y},
                               {rotation.m[8] * scale.z, rotation.m[9] * scale.z, rotation.m[10] * scale.z},
                               {position.x, position.y, position.z}};
    for (int col = 0; col < 4; ++col) {
        const float* c = local[col];
        // The last term is what the local matrix's bottom row brings: the parent's translation for
        // the translation column, else + 0 (which still turns a -0 into +0).
        for (int row = 0; row < 3; ++row)
            out.m[col * 4 + row] = p[row] * c[0] + p[4 + row] * c[1] + p[8 + row] * c[2] + (col == 3 ? p[12 + row] : 0.0f);
        out.m[col * 4 + 3] = col == 3 ? 1.0f : 0.0f;
    }
}

}  // namespace

const Matrix4x4& Transform::RebuildWorld() const {
    if (parent_) {
        ComposeUnder(parent_->localToWorldMatrix(), Matrix4x4::Rotate(localRotation_), localPosition_, localScale_,
                     localToWorld_);
        rotationStale_ = true;  // made at the first `rotation()`: most rebuilds are for a renderer's matrix
    } else {
        localToWorld_ = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
        worldRotation_ = localRotation_;
        rotationStale_ = false;
    }
    dirty_ = false;
    // Unique across transforms, so a cache moved to another transform is never taken as fresh.
    static std::uint64_t nextVersion = 0;
    worldVersion_ = ++nextVersion;
    return localToWorld_;
}

const Matrix4x4& Transform::worldToLocalMatrix() const {
    // Called for its effect: it refreshes worldVersion_, without which a stale inverse would pass
    // the comparison below.
    localToWorldMatrix();
    if (inverseVersion_ != worldVersion_) {
        worldToLocal_ = localToWorld_.inverse();
        inverseVersion_ = worldVersion_;
    }
    return worldToLocal_;
}

Vector3 Transform::position() const {
    const Matrix4x4& m = localToWorldMatrix();
    return {m.m[12], m.m[13], m.m[14]};  // the translation column
}

void Transform::SetPosition(const Vector3& position) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

Quaternion Transform::rotation() const {
    localToWorldMatrix();
    if (rotationStale_) {
        // The parent is clean while this is, and unchanged since this was rebuilt.
        worldRotation_ = parent_->rotation() * localRotation_;
        rotationStale_ = false;
    }
    return worldRotation_;
}

// Many components set a world rotation every frame under a parent that did not move (a billboard
// facing a still camera): the same ask under the same parent placement gives the same local
// rotation, so it is not worked out again.
void Transform::SetRotation(const Quaternion& rotation) {
    if (!parent_) {
        SetLocalRotation(rotation);
        return;
    }
    parent_->localToWorldMatrix();  // its version names its placement once it is clean
    const std::uint64_t under = parent_->worldVersion_;
    if (rotationAskedUnder_ == under && SameBits(rotation, rotationAsked_)) return;
    SetLocalRotationAsked(Quaternion::Normalize(Quaternion::Inverse(parent_->rotation()) * rotation), rotation, under);
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

Vector3 Transform::lossyScale() const { return ScaleAlongAxes(localToWorldMatrix(), rotation()); }

void Transform::SetForward(const Vector3& direction) {
    if (direction.sqrMagnitude() > 0.0f) SetRotation(Quaternion::LookRotation(direction));
}

Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
    return worldToLocalMatrix().MultiplyPoint3x4(point);
}

Vector3 Transform::InverseTransformDirection(const Vector3& direction) const {
    // Undoes the rotation alone, so the length is kept whatever the scale; InverseTransformVector
    // undoes the scale as well.
    return Quaternion::Inverse(rotation()) * direction;
}

Vector3 Transform::InverseTransformVector(const Vector3& vector) const {
    return worldToLocalMatrix().MultiplyVector(vector);
}

void Transform::Translate(const Vector3& delta, bool inWorldSpace) {
    // TransformDirection leaves scale out, so a delta of 1 along the transform's own axes moves it
    // 1 world unit even when it is scaled.
    SetPosition(position() + (inWorldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(const Vector3& eulerDegrees, bool inWorldSpace) {
    const Quaternion turn = Quaternion::Euler(eulerDegrees);
    // The side of the product picks the axes: a turn on the left is applied after the current
    // rotation, about the world's axes, and one on the right before it, about its own.
    if (inWorldSpace)
        SetRotation(turn * rotation());
    else
        SetLocalRotation(localRotation_ * turn);
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    const Vector3 direction = target - position();
    // A target at the transform's own position gives no direction to face, so the rotation stays
    // as it is.
    if (direction.sqrMagnitude() > 0.0f) SetRotation(Quaternion::LookRotation(direction, worldUp));
}

void Transform::MarkDirty() {
    // A clean transform's parent is clean, so a dirty one's subtree is dirty already (and its
    // flags were raised when it became so).
    if (dirty_) return;
    dirty_ = true;
    for (std::uint8_t* flag : moveFlags_)
        if (flag) *flag = 1;
    for (std::uint8_t* flag : moreMoveFlags_) *flag = 1;
    for (Transform* child : children_) child->MarkDirty();
}

void Transform::AddMoveFlag(std::uint8_t* flag) const {
    const auto free = std::find(moveFlags_.begin(), moveFlags_.end(), nullptr);
    if (free != moveFlags_.end())
        *free = flag;
    else
        moreMoveFlags_.push_back(flag);
    *flag = 1;  // nothing is known of the placement yet
}

void Transform::RemoveMoveFlag(std::uint8_t* flag) const {
    if (const auto held = std::find(moveFlags_.begin(), moveFlags_.end(), flag); held != moveFlags_.end())
        *held = nullptr;
    else
        std::erase(moreMoveFlags_, flag);
}

void Transform::DetachFromParentOrScene() {
    if (parent_) {
        // Erasing keeps the order of the remaining siblings. The scene object's own scene is left
        // as it was; the caller links the transform in again.
        std::erase(parent_->children_, this);
        parent_ = nullptr;
    } else if (Scene* scene = sceneObject().scene()) {
        std::erase(scene->roots_, &sceneObject());
    }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // A cycle would leave the walks up parent_ and the recursion in RebuildWorld without an end.
    if (parent && (parent == this || parent->IsChildOf(*this))) {
        Log::Error(Log::Format("Can't parent \"{0}\" under itself or one of its descendants", name()));
        return;
    }
    // Copied by value before anything is relinked, since the cache behind the reference is rebuilt
    // under the new parent.
    const Matrix4x4 world = localToWorldMatrix();
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();

    Scene* scene = sceneObject().scene();
    DetachFromParentOrScene();
    parent_ = parent;
    if (parent) {
        parent->children_.push_back(this);
        if (parent->sceneObject().scene() != scene) sceneObject().SetSceneRecursive(parent->sceneObject().scene());
    } else if (scene) {
        scene->roots_.push_back(&sceneObject());
    }
    dirty_ = false;  // force MarkDirty to walk the subtree
    MarkDirty();
    if (worldPositionStays) {
        SetPosition(worldPosition);
        // Must come before the scale, which is measured along the localRotation_ set here. Under
        // an unrotated parent scaled (2, 1, 1), a child of world scale 1 turned 90 degrees about y
        // gets the local scale (1, 1, 0.5), because its z axis lies along the parent's x.
        SetRotation(worldRotation);
        // The parent's axes may be scaled unevenly and turned against ours: measure the new local
        // scale from the local matrix, not by dividing lossy scales.
        SetLocalScale(ScaleAlongAxes(parent ? parent->worldToLocalMatrix() * world : world, localRotation_));
    }
    // Comes after the links and the placement are final, so the callbacks below see the finished
    // hierarchy.
    sceneObject().RefreshActivation();
    for (std::size_t i = 0; i < sceneObject().componentCount(); ++i)
        sceneObject().GetComponentAt(i)->OnTransformParentChanged();
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // Starts at the transform itself, so it counts as a child of itself.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

Transform* Transform::Find(std::string_view nameOrPath) const {
    const std::size_t slash = nameOrPath.find('/');
    const std::string_view head = nameOrPath.substr(0, slash);
    for (Transform* child : children_) {
        if (child->name() != head) continue;
        if (slash == std::string_view::npos) return child;
        // A failed path does not end the search: with two children named A, "A/B" finds the B
        // under the second when the first has none.
        if (Transform* found = child->Find(nameOrPath.substr(slash + 1))) return found;
    }
    return nullptr;
}

std::size_t Transform::GetSiblingIndex() const {
    if (parent_) {
        return static_cast<std::size_t>(
            std::find(parent_->children_.begin(), parent_->children_.end(), this) - parent_->children_.begin());
    }
    const Scene* scene = sceneObject().scene();
    if (!scene) return 0;
    const auto& roots = scene->roots();
    return static_cast<std::size_t>(std::find(roots.begin(), roots.end(), &sceneObject()) - roots.begin());
}

namespace {

template <class T>
void MoveWithin(std::vector<T*>& list, T* item, std::size_t index) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    list.erase(it);
    // The index counts places after the removal: moving A to 1 in A, B, C gives B, A, C. Anything
    // past the end is clamped to the last place.
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min(index, list.size())), item);
}

}  // namespace

void Transform::SetSiblingIndex(std::size_t index) {
    if (parent_)
        MoveWithin(parent_->children_, this, index);
    else if (Scene* scene = sceneObject().scene())
        MoveWithin(scene->roots_, &sceneObject(), index);
}

// Converts to the largest size_t, which MoveWithin clamps to the end.
void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<std::size_t>(-1)); }

// SetParent removes the child from children_, so the loop takes the front one until none is left
// instead of iterating over a list that changes.
void Transform::DetachChildren() {
    while (!children_.empty()) children_.front()->SetParent(nullptr, true);
}

}  // namespace engine
