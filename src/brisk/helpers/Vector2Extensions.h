#pragma once
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace BriskKit::Vector2Extensions {

/// `v` with one component replaced.
inline engine::Vector2 WithX(engine::Vector2 v, float x) { return {x, v.y}; }
inline engine::Vector2 WithY(engine::Vector2 v, float y) { return {v.x, y}; }

/// Lifts a 2D vector into 3D: the letters name the 3D axes that receive x and y, the third is 0.
inline engine::Vector3 Vector3XY(engine::Vector2 v) { return {v.x, v.y, 0}; }
inline engine::Vector3 Vector3YX(engine::Vector2 v) { return {v.y, v.x, 0}; }
inline engine::Vector3 Vector3XZ(engine::Vector2 v) { return {v.x, 0, v.y}; }
inline engine::Vector3 Vector3ZX(engine::Vector2 v) { return {v.y, 0, v.x}; }
inline engine::Vector3 Vector3YZ(engine::Vector2 v) { return {0, v.x, v.y}; }
inline engine::Vector3 Vector3ZY(engine::Vector2 v) { return {0, v.y, v.x}; }

}  // namespace BriskKit::Vector2Extensions
