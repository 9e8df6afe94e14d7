#pragma once
#include <gtest/gtest.h>

#include "engine/math/Vector3.h"

namespace TrackTesting {

inline void ExpectNear(const engine::Vector3& actual, const engine::Vector3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

/// A chunk 20 units long along its spline's +z, the spline on a child away from the chunk's pivot.
/// Its first point has manual handles (out (0, 0, 4), in (0, 0, −4), handle distance 0.2), its last
/// point manual handles of length 3, the middle one automatic handles.
inline constexpr const char* kStraightChunk = R"({"id": "chunk", "name": "Straight",
  "components": [{"type": "ChunkedSplines::Chunk", "spline": {"ref": "spline", "component": "engine::Spline"}}],
  "children": [{"id": "spline", "name": "Spline", "transform": {"position": [2, 0, -5]},
    "components": [{"type": "engine::Spline", "controlPoints": [
      {"position": [0, 0, 0], "autoHandles": false, "autoHandleDistance": 0.2, "inHandle": [0, 0, -4], "outHandle": [0, 0, 4]},
      {"position": [0, 0, 10]},
      {"position": [0, 0, 20], "autoHandles": false, "inHandle": [0, 0, -3], "outHandle": [0, 0, 3]}]}]}]})";

/// A quarter circle of radius 10 that starts along +z and ends heading 90° left (−x) at (−10, 0, 10).
inline constexpr const char* kLeftTurnChunk = R"({"id": "chunk", "name": "LeftTurn",
  "components": [{"type": "ChunkedSplines::Chunk", "spline": {"ref": "spline", "component": "engine::Spline"}}],
  "children": [{"id": "spline", "name": "Spline",
    "components": [{"type": "engine::Spline", "controlPoints": [
      {"position": [0, 0, 0], "autoHandles": false, "outHandle": [0, 0, 5.523], "inHandle": [0, 0, -5.523]},
      {"position": [-10, 0, 10], "autoHandles": false, "inHandle": [5.523, 0, 0], "outHandle": [-5.523, 0, 0]}]}]}]})";

}  // namespace TrackTesting
