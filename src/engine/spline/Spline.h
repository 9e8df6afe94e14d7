#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"
#include "engine/spline/CubicBezier.h"
#include "engine/spline/SplineControlPoint.h"
#include "engine/spline/SplineControlPointRef.h"

namespace engine {

/// A curve through ordered control points; consecutive points are joined by a cubic Bézier segment
/// that leaves point i along its out-handle and arrives at point i + 1 along its in-handle.
///
/// *Progression* is the curve parameter normalised over the whole spline: with n segments, segment
/// s at its own parameter u has progression (s + u) / n, so it is 0 at the first point and 1 at the
/// last and every segment takes an equal share. *Distance* is the arc length from the first point.
/// Positions, tangents and handles are in the spline's own space (its object's transform);
/// `GetWorldPositionAndTangent` turns them into world space.
///
/// Automatic handles: an inner point leaves along the direction from its previous to its next
/// neighbour, each handle `autoHandleDistance` times as long as the distance to the neighbour on
/// its side; an end point aims its handle straight at its only neighbour.
///
/// The segments and the arc-length table are rebuilt lazily, on the first query after control
/// points change and only from the first segment the change reaches, so appending to a long spline
/// stays cheap and `Length()` is right straight after an append. Queries on an up-to-date spline
/// never allocate. Progressions beyond either end give the nearer end point; NaN counts as 0.
class Spline : public Component {
public:
    /// Straight pieces per segment in the arc-length table: the accuracy of distances, and the
    /// samples the nearest-point search starts from.
    static constexpr int kSamplesPerSegment = 32;

    std::size_t ControlPointCount() const { return points_.size(); }
    /// The live control point at `index`, to read or change (invalid when out of range).
    SplineControlPointRef GetControlPoint(std::size_t index) { return {this, index}; }
    /// Every control point in curve order.
    const std::vector<SplineControlPoint>& ControlPoints() const { return points_; }
    /// Replaces every control point (content loading and copying go through this).
    void SetControlPoints(const std::vector<SplineControlPoint>& points);
    /// Adds one control point per position (in the spline's own space, automatic handles) after the
    /// last one; answers the new points in order.
    std::vector<SplineControlPointRef> AppendControlPoints(const std::vector<Vector3>& positions);
    /// Adds one control point (in the spline's own space, automatic handles) after the last one.
    SplineControlPointRef AppendControlPoint(const Vector3& position);
    /// Makes room for `controlPointCount` control points and their tables, so that growing to that
    /// many and measuring the curve then does not allocate.
    void Reserve(std::size_t controlPointCount);

    /// Total arc length; 0 with fewer than two points.
    float Length() const;
    /// Progression of the curve point nearest to `localPosition` (in the spline's own space).
    float NearestProgression(const Vector3& localPosition) const;
    /// Arc length from the start to `progression`. Clamped, the answer lies in [0, Length()];
    /// unclamped, progressions beyond the ends continue along the end segments at their average
    /// rate (negative before the start, beyond the length after the end).
    float ProgressionToDistance(float progression, bool clamp = true) const;
    /// The inverse of `ProgressionToDistance`: clamped to [0, 1], or unclamped beyond the ends.
    float DistanceToProgression(float distance, bool clamp = true) const;

    /// Position and unit tangent at `progression`. With no points the position is the origin; where
    /// the curve has no direction (fewer than two points, a segment shrunk to a point) the tangent
    /// is +Z.
    void GetPositionAndTangent(float progression, Vector3& position, Vector3& tangent) const;
    Vector3 GetPosition(float progression) const;
    Vector3 GetTangent(float progression) const;
    /// `GetPositionAndTangent` in world space: the position through the transform as a point, the
    /// tangent turned by its rotation (still of unit length).
    void GetWorldPositionAndTangent(float progression, Vector3& position, Vector3& tangent) const;

    /// Measures the curve (its segments, boxes and arc-length table) when its tree is built switched
    /// off, rather than at its first use in play; the tables are in the spline's own space, which
    /// placing the tree does not change.
    void PrepareWake() override;

private:
    friend class SplineControlPointRef;

    /// The point at `index` for writing (nullptr when out of range); marks the segments it shapes
    /// as stale.
    SplineControlPoint* EditControlPoint(std::size_t index);
    /// Marks the segments that the point at `index` shapes (with automatic handles, also those of
    /// its neighbours) and everything after them as stale.
    void MarkStaleFrom(std::size_t index);
    /// Brings the segments, their boxes and the arc-length table up to date.
    void Refresh() const;
    Vector3 InHandleUsed(std::size_t index) const;
    Vector3 OutHandleUsed(std::size_t index) const;
    std::size_t SegmentCount() const { return points_.size() >= 2 ? points_.size() - 1 : 0; }
    /// The segment holding `progression` (clamped) and the parameter within it.
    std::size_t Locate(float progression, float& u) const;
    /// Average arc length per unit of progression over `segment` (tables up to date).
    float DistancePerProgression(std::size_t segment) const;
    /// Nearest parameter on `segment` to `target` and its squared distance: the nearest sample of
    /// the arc-length table, then a golden-section search between its neighbours.
    float NearestOnSegment(std::size_t segment, const Vector3& target, float& sqrDistance) const;

    std::vector<SplineControlPoint> points_;
    mutable std::vector<CubicBezier> segments_;
    /// Each segment's hull box by its corners (the `Bounds` of its four points, read once), so
    /// the nearest-point search measures a box without working its corners out again.
    struct SegmentBox {
        Vector3 min, max;
        float SqrDistance(const Vector3& point) const {
            return (Vector3::Min(Vector3::Max(point, min), max) - point).sqrMagnitude();
        }
    };
    mutable std::vector<SegmentBox> segmentBounds_;
    /// Scratch of `NearestProgression`: each segment box's squared distance to the point asked
    /// about, measured once for both of its passes (sized with the segments, so a query allocates
    /// nothing).
    mutable std::vector<float> boxDistances_;
    /// Curve points at u = j / kSamplesPerSegment of every segment, shared ends stored once.
    mutable std::vector<Vector3> samples_;
    /// Arc length from the start to each sample.
    mutable std::vector<float> sampleDistances_;
    /// Segments [0, upToDate_) and their samples are current.
    mutable std::size_t upToDate_ = 0;
};

}  // namespace engine
