#pragma once
#include <cstdint>
#include <span>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/navmesh/internal/Bake.h"

namespace engine {
class Component;
}

namespace engine::navmesh {

/// Adds the triangles of `component` when it is a solid box or mesh collider (triggers are zones,
/// not ground), placed by `toSurface`; anything else adds nothing.
void AppendColliderGeometry(const Component& component, const Matrix4x4& toSurface, std::uint8_t area,
                            BakeGeometry& geometry);

/// The twelve triangles of a box, faces turned outwards.
void AppendBox(const Vector3& center, const Vector3& size, const Matrix4x4& toSurface, std::uint8_t area,
               BakeGeometry& geometry);
/// The triangles of a mesh (three indices each); triangles naming missing vertices are skipped.
void AppendMesh(std::span<const Vector3> vertices, std::span<const int> triangles, const Matrix4x4& toSurface,
                std::uint8_t area, BakeGeometry& geometry);

}  // namespace engine::navmesh
