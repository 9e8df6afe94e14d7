#pragma once
#include <array>
#include <cstdint>

#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Plane.h"

namespace engine {

/// The six planes bounding what a camera sees (left, right, bottom, top, near, far), facing inwards,
/// taken from a world-to-clip matrix (`projection × worldToCamera`, OpenGL clip space).
class Frustum {
public:
    Frustum() = default;
    explicit Frustum(const Matrix4x4& worldToClip);

    /// True when some of the box may be inside: false only when the box lies wholly outside one plane.
    bool Intersects(const Bounds& box) const;
    /// The same answer, testing plane `firstPlane` first and leaving there the plane that rejected
    /// the box: a box outside stays outside the same plane from frame to frame, so one test is
    /// usually enough.
    bool Intersects(const Bounds& box, std::uint8_t& firstPlane) const;
    /// How far the box reaches past the plane it is least on the inner side of: not negative exactly
    /// when `Intersects` is true, and then how far every plane may shift against the box before it
    /// could lie outside; negative, how far the box lies behind a plane. `firstPlane` as for
    /// `Intersects`.
    float Clearance(const Bounds& box, std::uint8_t& firstPlane) const;

    /// Where a box lies against the frustum.
    enum class Side : std::uint8_t { Outside, Across, Inside };
    /// `Outside` exactly when `Intersects` is false; `Inside` when the whole box is on the inner
    /// side of every plane, so every box within it intersects. `firstPlane` as for `Intersects`.
    Side Classify(const Bounds& box, std::uint8_t& firstPlane) const;
    /// The same, also giving in `margin` how far every plane may shift against the box before the
    /// answer could change: the box's distance behind the plane that left it out, or, inside, its
    /// distance from the nearest plane (zero across an edge).
    Side Classify(const Bounds& box, std::uint8_t& firstPlane, float& margin) const;
    /// Where a sphere lies against the frustum, `firstPlane` as for `Intersects`.
    Side Classify(const Vector3& centre, float radius, std::uint8_t& firstPlane) const;

    const std::array<Plane, 6>& planes() const { return planes_; }

private:
    std::array<Plane, 6> planes_{};
};

}  // namespace engine
