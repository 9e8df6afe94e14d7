#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

/// One corner of a procedural mesh: position and unit normal in the mesh's local space.
struct MeshVertex {
    Vector3 position;
    Vector3 normal;
};

/// A triangle mesh; each triangle (a, b, c) is wound so that Cross(b − a, c − a) points out of the
/// surface, the side its normals face.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
};

/// The geometry of the procedural meshes `MeshRenderer` names, built once on first use: low-poly but
/// smooth where the shape is round (sphere, capsule, the side of the cylinder and cone) and flat on
/// the box and on caps. Each lies within the bounds `MeshRenderer::MeshBounds` gives.
class MeshLibrary {
public:
    /// The mesh at `meshIndex` of `MeshRenderer::MeshName` (0 ≤ meshIndex < MeshRenderer::kMeshCount).
    static const MeshData& Get(int meshIndex);
};

}  // namespace engine
