#pragma once
#include <cstddef>

#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/spline/SplineControlPoint.h"

namespace engine {

class Spline;

/// A live control point of a spline, named by its spline and index. Reads and writes go through the
/// spline, so its curve and arc-length tables follow every change. It reads as invalid once the
/// spline is gone or has fewer points; using an invalid one logs an error (reads answer a default
/// point, writes are ignored). Copying is free.
class SplineControlPointRef {
public:
    SplineControlPointRef() = default;
    SplineControlPointRef(Spline* spline, std::size_t index);

    /// The spline is alive and still has this index.
    bool valid() const;
    explicit operator bool() const { return valid(); }
    Spline* spline() const;
    std::size_t index() const { return index_; }

    /// Every designer value of the point at once.
    SplineControlPoint data() const;

    Vector3 position() const { return data().position; }
    void SetPosition(const Vector3& position);
    Quaternion rotation() const { return data().rotation; }
    void SetRotation(const Quaternion& rotation);
    Vector3 inHandle() const { return data().inHandle; }
    void SetInHandle(const Vector3& handle);
    Vector3 outHandle() const { return data().outHandle; }
    void SetOutHandle(const Vector3& handle);
    bool autoHandles() const { return data().autoHandles; }
    void SetAutoHandles(bool autoHandles);
    float autoHandleDistance() const { return data().autoHandleDistance; }
    void SetAutoHandleDistance(float distance);

    /// The point's position in world space, through the spline's transform.
    Vector3 worldPosition() const;
    /// A handle of this point (a vector in its own frame) as a world vector: turned by the point's
    /// rotation, then by the spline's transform with its scale.
    Vector3 HandleToWorld(const Vector3& handle) const;
    /// The inverse of `HandleToWorld`: a world vector as a handle in this point's frame.
    Vector3 HandleFromWorld(const Vector3& worldVector) const;

    bool operator==(const SplineControlPointRef&) const = default;

private:
    /// The spline when this reference is valid; otherwise logs why not and answers nullptr.
    Spline* Resolve() const;
    /// The point for writing (marking the spline's tables stale), or nullptr as `Resolve`.
    SplineControlPoint* Editable() const;

    Ref<Spline> spline_;
    std::size_t index_ = 0;
};

}  // namespace engine
