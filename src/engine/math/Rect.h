#pragma once

#include "engine/math/Vector2.h"

namespace engine {

/// An axis-aligned 2D rectangle from its minimum corner (x, y) and size: screen areas, UI layout,
/// texture regions. Y grows upwards, like screen positions.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float inX, float inY, float inWidth, float inHeight) : x(inX), y(inY), width(inWidth), height(inHeight) {}
    constexpr Rect(Vector2 position, Vector2 size) : x(position.x), y(position.y), width(size.x), height(size.y) {}

    /// The rectangle spanning [xMin, xMax] x [yMin, yMax].
    static constexpr Rect MinMaxRect(float xMin, float yMin, float xMax, float yMax) {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }

    constexpr bool operator==(const Rect&) const = default;

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 min() const { return {xMin(), yMin()}; }
    constexpr Vector2 max() const { return {xMax(), yMax()}; }
    constexpr Vector2 position() const { return {x, y}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    /// Moves the minimum corner keeping the size.
    constexpr void SetPosition(Vector2 position) { x = position.x; y = position.y; }
    constexpr void SetSize(Vector2 size) { width = size.x; height = size.y; }
    /// Moves the rectangle so that its centre is at the given point, keeping the size.
    constexpr void SetCenter(Vector2 center) { x = center.x - width * 0.5f; y = center.y - height * 0.5f; }
    /// Moves the minimum edges keeping the maximum edges in place.
    constexpr void SetMin(Vector2 min) { *this = MinMaxRect(min.x, min.y, xMax(), yMax()); }
    /// Moves the maximum edges keeping the minimum edges in place.
    constexpr void SetMax(Vector2 max) { *this = MinMaxRect(x, y, max.x, max.y); }

    /// True when the point is inside; the minimum edges belong to the rectangle, the maximum edges
    /// do not, so rectangles that tile a screen never both claim a point.
    constexpr bool Contains(Vector2 point) const {
        return point.x >= xMin() && point.x < xMax() && point.y >= yMin() && point.y < yMax();
    }
    /// True when the two rectangles share some area (touching edges do not overlap).
    constexpr bool Overlaps(const Rect& other) const {
        return other.xMax() > xMin() && other.xMin() < xMax() && other.yMax() > yMin() && other.yMin() < yMax();
    }
    /// The point at normalized coordinates (0..1 across each side) of this rectangle.
    constexpr Vector2 NormalizedToPoint(Vector2 normalized) const {
        return {x + width * normalized.x, y + height * normalized.y};
    }
    /// Normalized coordinates of a point, each clamped to [0, 1].
    constexpr Vector2 PointToNormalized(Vector2 point) const {
        return {Mathf::InverseLerp(xMin(), xMax(), point.x), Mathf::InverseLerp(yMin(), yMax(), point.y)};
    }

    static constexpr Rect zero() { return {}; }
};

}  // namespace engine
