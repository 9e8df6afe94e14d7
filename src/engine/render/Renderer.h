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

    /// Seen by at least one enabled camera at the last visibility pass.
    bool isVisible() const { return isVisible_; }
    /// `bounds` placed in the world by the object's transform: the axis-aligned box around it.
    /// Cached until the transform or `bounds` changes.
    Bounds worldBounds() const;

    /// Tells the visibility pass that `bounds` changed: it otherwise rebuilds the world box only
    /// when the transform moves.
    void BoundsChanged() { boundsStale_ = 1; }

    void OnEnable() override;
    /// A renderer switched off while seen becomes invisible at once.
    void OnDisable() override;

private:
    friend class Visibility;
    /// Records the new state and tells every component of the object.
    void SetVisible(bool visible);
    /// The world box for the visibility pass, rebuilt only when the transform moved (it raises
    /// `boundsStale_`) or `BoundsChanged` was called: the pass reads no transform that stood still.
    const Bounds& PassBounds() {
        if (boundsStale_) {
            boundsStale_ = 0;
            worldBounds();
        }
        return cachedWorld_;
    }

    bool isVisible_ = false;
    /// This object's transform, found once (a component never changes object).
    mutable const Transform* placement_ = nullptr;
    mutable Bounds cachedLocal_;
    /// The frustum plane that last left this renderer out (see `Frustum::Intersects`).
    std::uint8_t cullingHint_ = 0;
    /// Raised by the transform when it moves (see `Transform::AddMoveFlag`).
    std::uint8_t boundsStale_ = 1;
    mutable Bounds cachedWorld_;
    mutable std::uint64_t cachedVersion_ = 0;
};

}  // namespace engine
