#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Bounds.h"
#include "engine/render/Material.h"

namespace engine {

/// Something drawn for its object: a box `bounds` in the object's local space, the materials it is
/// drawn with, and whether any camera sees it. The visibility pass of every frame tests the enabled
/// renderers against the enabled cameras and tells the components of the object, through
/// `OnBecameVisible` / `OnBecameInvisible`, when that changes.
class Renderer : public Behaviour {
public:
    /// What is drawn, in the object's local space (before its scale and rotation). Code that
    /// changes it while the renderer is on calls `BoundsChanged()` (`SetMesh` does).
    Bounds bounds{Vector3::zero(), Vector3::one()};
    /// This renderer's own material instances; changing one changes only this renderer.
    std::vector<Material> materials;

    /// Seen by at least one enabled camera at the last visibility pass. A renderer the pass does not
    /// follow (nothing draws and nothing on its object listens) is answered from its box against the
    /// views of the last pass, and followed from then on.
    bool isVisible() const;
    /// `bounds` placed in the world by the object's transform: the axis-aligned box around it.
    /// Cached until the transform or `bounds` changes.
    Bounds worldBounds() const;

    /// `local` placed in the world by the matrix `toWorld`: the axis-aligned box around the moved box
    /// (what `worldBounds` caches).
    static Bounds PlaceBox(const Bounds& local, const Matrix4x4& toWorld);

    /// Tells the visibility pass that `bounds` changed: it otherwise rebuilds the world box only
    /// when the transform moves.
    void BoundsChanged();

    void OnEnable() override;
    /// A renderer switched off while seen becomes invisible at once.
    void OnDisable() override;
    void OnVisibilityListenersChanged() override;

private:
    friend class Visibility;
    friend struct VisibilityAccess;
    /// Tells every component of the object that the pass found the renderer seen or no longer seen.
    void NotifyVisibility(bool visible);
    /// This object's transform, found once (a component never changes object): the pass reads it
    /// for every renderer that moved, without going through the object.
    const Transform& placement() const {
        if (!placement_) placement_ = &transform();
        return *placement_;
    }

    /// This renderer's slot in the visibility pass while enabled and followed, else -1.
    std::int32_t slot_ = -1;
    /// Its place among the enabled renderers the pass does not follow, else -1.
    std::int32_t dormant_ = -1;
    /// Passes that had ended when it was last enabled: a pass since then is needed for it to be seen.
    std::uint64_t enabledAtPass_ = 0;
    /// `isVisible` was read: the pass follows it from then on, whatever draws or listens.
    mutable bool read_ = false;
    mutable const Transform* placement_ = nullptr;
    mutable Bounds cachedLocal_;
    mutable Bounds cachedWorld_;
    mutable std::uint64_t cachedVersion_ = 0;
};

}  // namespace engine
