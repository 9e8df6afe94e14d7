/*
 * Hit-tests a polyline by measuring the local-space distance from the point to each segment in
 * turn, stopping at the first one close enough.
 */
#include "engine/ui/Line.h"

#include <algorithm>

#include "engine/content/TypeRegistry.h"

namespace engine {
namespace {

// Projects the point onto the segment and clamps to its ends: for (0,0) to (10,0), the point
// (13,4) gives t = 1.3, held to 1, a gap of (3,4) and a result of 25.
float SquaredDistanceToSegment(Vector2 point, Vector2 from, Vector2 to) {
    const Vector2 along = to - from;
    const float lengthSquared = along.x * along.x + along.y * along.y;
    const Vector2 offset = point - from;
    // A segment of no length takes t = 0, which avoids dividing by zero and measures to `from`.
    const float t = lengthSquared > 0.0f ? std::clamp((offset.x * along.x + offset.y * along.y) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    const Vector2 gap = point - (from + along * t);
    return gap.x * gap.x + gap.y * gap.y;
}

}  // namespace

bool Line::ContainsScreenPoint(Vector2 screenPoint) const {
    Vector2 local;
    if (points.empty() || !ToLocal(screenPoint, local)) return false;
    const float halfWidth = std::max(thickness, 0.0f) * 0.5f;
    // Comparing squares spares a square root per segment.
    const float reachSquared = halfWidth * halfWidth;
    if (points.size() == 1) return SquaredDistanceToSegment(local, points[0], points[0]) <= reachSquared;
    for (std::size_t i = 1; i < points.size(); ++i)
        if (SquaredDistanceToSegment(local, points[i - 1], points[i]) <= reachSquared) return true;
    return false;
}

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::Line) {
    type.Base<engine::Graphic>();
    type.Field("points", &engine::Line::points);
    type.Field("thickness", &engine::Line::thickness);
}
