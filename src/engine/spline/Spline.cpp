/*
 * Evaluates a chain of cubic Bézier segments through control points and converts between
 * progression (each segment takes an equal share of 0 to 1), distance along the curve and nearest
 * point. Edits only lower `upToDate_`; the queries call `Refresh()`, which rebuilds segments,
 * boxes and samples from that index on. `Locate()`, `DistancePerProgression()` and
 * `NearestOnSegment()` read those caches as they are, so their callers refresh first. Even const
 * queries can therefore write to members.
 */
#include "engine/spline/Spline.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

constexpr std::size_t kSamples = static_cast<std::size_t>(Spline::kSamplesPerSegment);
/// The nearest-point search first compares every `kCoarseStride`-th sample of a candidate segment.
constexpr std::size_t kCoarseStride = 4;
// The coarse pass steps from sample 0 up to `kSamples`; a stride that did not divide the count
// would never compare the segment's end.
static_assert(kSamples % kCoarseStride == 0);
/// Golden-section steps between the coarse neighbours of the best sample (narrowing that bracket to
/// about 1/50 of its width), then Newton steps on the slope of the distance.
constexpr int kGoldenSteps = 8;
// One over the golden ratio: after narrowing, one old probe lands where the new bracket needs one,
// so a step costs a single new evaluation.
constexpr float kInverseGolden = 0.6180339887f;
constexpr int kNewtonSteps = 3;

/// [0, 1], with NaN taken as 0 so no index is ever computed from it.
float ClampProgression(float progression) {
    // Negated on purpose: NaN fails every comparison, so testing `progression <= 0.0f` would let
    // it through and the next line would turn it into 1.
    if (!(progression > 0.0f)) return 0.0f;
    return progression < 1.0f ? progression : 1.0f;
}

float SqrDistanceTo(const CubicBezier& segment, float u, const Vector3& target) {
    return (segment.Position(u) - target).sqrMagnitude();
}

}  // namespace

void Spline::SetControlPoints(const std::vector<SplineControlPoint>& points) {
    points_ = points;
    upToDate_ = 0;
}

std::vector<SplineControlPointRef> Spline::AppendControlPoints(const std::vector<Vector3>& positions) {
    std::vector<SplineControlPointRef> added;
    added.reserve(positions.size());
    for (const Vector3& position : positions) added.push_back(AppendControlPoint(position));
    return added;
}

SplineControlPointRef Spline::AppendControlPoint(const Vector3& position) {
    SplineControlPoint point;
    point.position = position;
    points_.push_back(point);
    // The former last point gains a next neighbour, which changes its automatic in-handle, so the
    // segment before the new one is rebuilt too.
    MarkStaleFrom(points_.size() - 1);
    return {this, points_.size() - 1};
}

void Spline::PrepareWake() { Refresh(); }

// Neighbouring segments share a sample, hence one more than `kSamples` per segment. Up to this
// many points, `Refresh()` resizes without allocating.
void Spline::Reserve(std::size_t controlPointCount) {
    const std::size_t segmentCount = controlPointCount >= 2 ? controlPointCount - 1 : 0;
    points_.reserve(controlPointCount);
    segments_.reserve(segmentCount);
    segmentBounds_.reserve(segmentCount);
    boxDistances_.reserve(segmentCount);
    samples_.reserve(segmentCount * kSamples + 1);
    sampleDistances_.reserve(segmentCount * kSamples + 1);
}

// Staleness is marked at this call, not at the write: change the point before the next query and
// ask again for a later edit. Adding points may move the storage and invalidate the pointer.
SplineControlPoint* Spline::EditControlPoint(std::size_t index) {
    if (index >= points_.size()) return nullptr;
    MarkStaleFrom(index);
    return &points_[index];
}

// Only lowers the mark, so several edits keep the earliest one. Editing point 5 gives 3: segment 3
// ends at point 4, whose automatic in-handle looks at point 5.
void Spline::MarkStaleFrom(std::size_t index) {
    // The point's automatic neighbours reach one segment further back: the previous point's
    // in-handle shapes the segment before it.
    upToDate_ = std::min(upToDate_, index >= 2 ? index - 2 : 0);
}

// Returns an offset from the point. Automatic handles lie along the line from previous to next
// point, so both sides share one tangent, each scaled by the distance to its own neighbour. With
// points at x = 0, 2, 6 and a handle distance of 0.25, the middle point gets +1 out and -0.5 in.
// An automatic handle needs a point at `index + 1`.
Vector3 Spline::OutHandleUsed(std::size_t index) const {
    const SplineControlPoint& point = points_[index];
    if (!point.autoHandles) return point.rotation * point.outHandle;
    const Vector3 next = points_[index + 1].position;
    if (index == 0) return (next - point.position) * point.autoHandleDistance;
    const Vector3 previous = points_[index - 1].position;
    return (next - previous).normalized() * (Vector3::Distance(next, point.position) * point.autoHandleDistance);
}

Vector3 Spline::InHandleUsed(std::size_t index) const {
    const SplineControlPoint& point = points_[index];
    if (!point.autoHandles) return point.rotation * point.inHandle;
    const Vector3 previous = points_[index - 1].position;
    // The last point has no next one, so the handle aims straight at the previous point; the
    // difference is not normalized because it already carries the distance.
    if (index + 1 == points_.size()) return (previous - point.position) * point.autoHandleDistance;
    const Vector3 next = points_[index + 1].position;
    return (previous - next).normalized() * (Vector3::Distance(previous, point.position) * point.autoHandleDistance);
}

void Spline::Refresh() const {
    const std::size_t segmentCount = SegmentCount();
    // The size test matters when the list drops below two points: a mark of 0 already satisfies `0
    // >= 0` while the old segments are still stored.
    if (upToDate_ >= segmentCount && segments_.size() == segmentCount) return;
    segments_.resize(segmentCount);
    segmentBounds_.resize(segmentCount);
    boxDistances_.resize(segmentCount);
    const std::size_t sampleCount = segmentCount > 0 ? segmentCount * kSamples + 1 : 0;
    samples_.resize(sampleCount);
    sampleDistances_.resize(sampleCount);
    if (segmentCount == 0) {
        upToDate_ = 0;
        return;
    }
    const std::size_t first = std::min(upToDate_, segmentCount);
    // On a partial rebuild the sample at the start of segment `first` is still valid, and the
    // running distance continues from it.
    if (first == 0) {
        samples_[0] = points_[0].position;
        sampleDistances_[0] = 0.0f;
    }
    for (std::size_t s = first; s < segmentCount; ++s) {
        const Vector3 start = points_[s].position, end = points_[s + 1].position;
        CubicBezier& segment = segments_[s];
        segment = {start, start + OutHandleUsed(s), end + InHandleUsed(s + 1), end};
        const Bounds hull = segment.HullBounds();
        segmentBounds_[s] = {hull.min(), hull.max()};
        for (std::size_t j = 1; j <= kSamples; ++j) {
            const std::size_t k = s * kSamples + j;
            // The end is copied rather than evaluated, so the sample shared with the next segment
            // is exactly the control point.
            samples_[k] = j == kSamples ? end : segment.Position(static_cast<float>(j) / kSamples);
            // A running sum of chord lengths: it never decreases, which the binary search in
            // `DistanceToProgression()` needs, and a change in one segment shifts all later sums,
            // so rebuilding runs to the end.
            sampleDistances_[k] = sampleDistances_[k - 1] + Vector3::Distance(samples_[k], samples_[k - 1]);
        }
    }
    upToDate_ = segmentCount;
}

float Spline::Length() const {
    Refresh();
    return sampleDistances_.empty() ? 0.0f : sampleDistances_.back();
}

// Needs at least one segment, or `segmentCount - 1` wraps around. With 4 segments, 0.625 scales to
// 2.5, giving segment 2 and u = 0.5; 1 scales to 4 and is capped to segment 3 with u = 1.
std::size_t Spline::Locate(float progression, float& u) const {
    const std::size_t segmentCount = segments_.size();
    const float scaled = ClampProgression(progression) * static_cast<float>(segmentCount);
    const std::size_t segment = std::min(static_cast<std::size_t>(scaled), segmentCount - 1);
    u = std::min(scaled - static_cast<float>(segment), 1.0f);
    return segment;
}

void Spline::GetPositionAndTangent(float progression, Vector3& position, Vector3& tangent) const {
    Refresh();
    // Stays the answer when there is no segment or the segment has shrunk to a point and has no
    // direction.
    tangent = Vector3::forward();
    if (segments_.empty()) {
        position = points_.empty() ? Vector3::zero() : points_[0].position;
        return;
    }
    float u = 0.0f;
    const CubicBezier& segment = segments_[Locate(progression, u)];
    position = segment.Position(u);
    const Vector3 direction = segment.Direction(u);
    if (direction != Vector3::zero()) tangent = direction;
}

Vector3 Spline::GetPosition(float progression) const {
    Vector3 position, tangent;
    GetPositionAndTangent(progression, position, tangent);
    return position;
}

Vector3 Spline::GetTangent(float progression) const {
    Vector3 position, tangent;
    GetPositionAndTangent(progression, position, tangent);
    return tangent;
}

void Spline::GetWorldPositionAndTangent(float progression, Vector3& position, Vector3& tangent) const {
    GetPositionAndTangent(progression, position, tangent);
    // The caches hold local positions, so moving the object does not make them stale.
    const Transform& frame = transform();
    position = frame.TransformPoint(position);
    tangent = frame.TransformDirection(tangent);
}

// Average distance per unit of progression: a segment 5 long among 4 covers a quarter of the
// range, so its rate is 20.
float Spline::DistancePerProgression(std::size_t segment) const {
    const float segmentLength = sampleDistances_[(segment + 1) * kSamples] - sampleDistances_[segment * kSamples];
    return segmentLength * static_cast<float>(segments_.size());
}

float Spline::ProgressionToDistance(float progression, bool clamp) const {
    Refresh();
    const std::size_t segmentCount = segments_.size();
    if (segmentCount == 0 || std::isnan(progression)) return 0.0f;
    // Unclamped values run on past the ends at the end segment's average rate: with a length of 18
    // and a last rate of 20, progression 1.1 gives 20.
    if (!clamp && progression < 0.0f) return progression * DistancePerProgression(0);
    if (!clamp && progression > 1.0f)
        return sampleDistances_.back() + (progression - 1.0f) * DistancePerProgression(segmentCount - 1);
    const std::size_t lastInterval = segmentCount * kSamples - 1;
    const float scaled = ClampProgression(progression) * static_cast<float>(segmentCount * kSamples);
    // The cap keeps `k + 1` inside the samples: at progression 1 the last interval is used with
    // `within` = 1, which yields the full length.
    const std::size_t k = std::min(static_cast<std::size_t>(scaled), lastInterval);
    const float within = scaled - static_cast<float>(k);
    return sampleDistances_[k] + (sampleDistances_[k + 1] - sampleDistances_[k]) * within;
}

float Spline::DistanceToProgression(float distance, bool clamp) const {
    Refresh();
    const std::size_t segmentCount = segments_.size();
    if (segmentCount == 0 || std::isnan(distance)) return 0.0f;
    const float length = sampleDistances_.back();
    if (distance <= 0.0f) {
        const float rate = DistancePerProgression(0);
        // A zero rate means the end segment has no length, so there is nothing to extrapolate with
        // and the division is avoided.
        return clamp || rate <= 0.0f ? 0.0f : distance / rate;
    }
    if (distance >= length) {
        const float rate = DistancePerProgression(segmentCount - 1);
        return clamp || rate <= 0.0f ? 1.0f : 1.0f + (distance - length) / rate;
    }
    // The last sample at or before `distance`; zero-length stretches are skipped over.
    const auto after = std::upper_bound(sampleDistances_.begin(), sampleDistances_.end(), distance);
    // The returns above leave 0 < distance < length, so the search lands neither on the first
    // sample nor past the last, and both `k` and `k + 1` exist.
    const std::size_t k = static_cast<std::size_t>(after - sampleDistances_.begin()) - 1;
    const float gap = sampleDistances_[k + 1] - sampleDistances_[k];
    const float within = gap > 0.0f ? (distance - sampleDistances_[k]) / gap : 0.0f;
    return (static_cast<float>(k) + within) / static_cast<float>(segmentCount * kSamples);
}

// Narrows in three stages: coarse samples, golden section, then Newton. Returns the segment's own
// u and sets `sqrDistance` to match it.
float Spline::NearestOnSegment(std::size_t segment, const Vector3& target, float& sqrDistance) const {
    const std::size_t base = segment * kSamples;
    std::size_t bestSample = 0;
    sqrDistance = std::numeric_limits<float>::infinity();
    for (std::size_t j = 0; j <= kSamples; j += kCoarseStride) {
        const float d = (samples_[base + j] - target).sqrMagnitude();
        if (d < sqrDistance) {
            sqrDistance = d;
            bestSample = j;
        }
    }
    const CubicBezier& curve = segments_[segment];
    // One stride to each side of the best sample, cut off at the segment's ends.
    float lo = static_cast<float>(bestSample >= kCoarseStride ? bestSample - kCoarseStride : 0) / kSamples;
    float hi = static_cast<float>(std::min(bestSample + kCoarseStride, kSamples)) / kSamples;
    // Kept because the golden steps shrink `lo` and `hi`; Newton may leave that narrowed range but
    // not the coarse bracket.
    const float bracketLo = lo, bracketHi = hi;
    float a = hi - (hi - lo) * kInverseGolden, b = lo + (hi - lo) * kInverseGolden;
    float fa = SqrDistanceTo(curve, a, target), fb = SqrDistanceTo(curve, b, target);
    for (int step = 0; step < kGoldenSteps; ++step) {
        // The smaller probe tells which outer part to drop; the surviving probe and its distance
        // are reused.
        if (fa < fb) {
            hi = b;
            b = a;
            fb = fa;
            a = hi - (hi - lo) * kInverseGolden;
            fa = SqrDistanceTo(curve, a, target);
        } else {
            lo = a;
            a = b;
            fa = fb;
            b = lo + (hi - lo) * kInverseGolden;
            fb = SqrDistanceTo(curve, b, target);
        }
    }
    // Squared distance is too flat near its minimum for float comparisons to place it finely; a
    // few Newton steps on its slope, (B(u) - target) . B'(u) = 0, finish the job.
    float u = fa < fb ? a : b;
    for (int step = 0; step < kNewtonSteps; ++step) {
        const Vector3 offset = curve.Position(u) - target, velocity = curve.Velocity(u);
        const float slope = Vector3::Dot(offset, velocity);
        // Slope and curvature are each half the true derivative of the squared distance; the
        // factor cancels in the quotient.
        const float curvature = velocity.sqrMagnitude() + Vector3::Dot(offset, curve.Acceleration(u));
        // Without positive curvature a Newton step could head for a maximum or divide by zero; the
        // negated test also stops on NaN.
        if (!(curvature > 0.0f)) break;
        u = std::clamp(u - slope / curvature, bracketLo, bracketHi);
    }
    const float refined = SqrDistanceTo(curve, u, target);
    // The refined point counts only if it is no worse than the best coarse sample; otherwise that
    // sample is returned, and `sqrDistance` still belongs to it.
    if (refined <= sqrDistance) {
        sqrDistance = refined;
        return u;
    }
    return static_cast<float>(bestSample) / kSamples;
}

float Spline::NearestProgression(const Vector3& localPosition) const {
    Refresh();
    const std::size_t segmentCount = segments_.size();
    if (segmentCount == 0) return 0.0f;
    // Start from the segment whose box is nearest, then look only at segments whose box is nearer
    // than the best point found so far: the curve never leaves its box.
    std::size_t first = 0;
    float firstBox = std::numeric_limits<float>::infinity();
    for (std::size_t s = 0; s < segmentCount; ++s) {
        const float box = segmentBounds_[s].SqrDistance(localPosition);
        boxDistances_[s] = box;
        if (box < firstBox) {
            firstBox = box;
            first = s;
        }
    }
    float bestSqr = 0.0f;
    std::size_t bestSegment = first;
    float bestU = NearestOnSegment(first, localPosition, bestSqr);
    for (std::size_t s = 0; s < segmentCount; ++s) {
        // Strict comparison: a box exactly as far as the best point cannot hold a nearer one.
        // `bestSqr` shrinks as the loop goes, so later segments are skipped more readily.
        if (s == first || !(boxDistances_[s] < bestSqr)) continue;
        float sqr = 0.0f;
        const float u = NearestOnSegment(s, localPosition, sqr);
        if (sqr < bestSqr) {
            bestSqr = sqr;
            bestSegment = s;
            bestU = u;
        }
    }
    // The reverse of `Locate()`: segment 2 of 4 with u = 0.5 gives 0.625.
    return (static_cast<float>(bestSegment) + bestU) / static_cast<float>(segmentCount);
}

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::Spline) {
    type.Base<engine::Component>();
    // Values set through this property go through the setter, which marks the whole curve stale.
    type.Property("controlPoints", &engine::Spline::ControlPoints, &engine::Spline::SetControlPoints);
}
