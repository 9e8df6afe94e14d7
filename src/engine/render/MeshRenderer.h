#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/Renderer.h"

namespace engine {

/// A renderer drawing one of the engine's procedural meshes: "Cube" (1 × 1 × 1), "Sphere" (diameter
/// 1), "Capsule" and "Cylinder" (diameter 1, height 2, along y), "Cone" (base diameter 1 at y = −0.5,
/// tip at y = +0.5) or "Plane" (10 × 10 in x and z, facing +y), all centred on the object. Its
/// `bounds` follow the mesh; the object's scale and rotation place them in the world.
class MeshRenderer : public Renderer {
public:
    const std::string& mesh() const { return mesh_; }
    /// Position of `mesh()` among the procedural meshes (see `MeshName`), so the graphics back-end
    /// groups renderers by mesh without comparing names every frame.
    int meshIndex() const { return meshIndex_; }
    /// Draws `name` and takes its bounds; an unknown name is reported and changes nothing.
    void SetMesh(const std::string& name);

    /// The local bounds of the procedural mesh called `name`, or nothing for an unknown name.
    static std::optional<Bounds> MeshBounds(std::string_view name);
    /// Number of procedural meshes, and the name of the one at `index` (0 ≤ index < kMeshCount).
    static constexpr int kMeshCount = 6;
    static std::string_view MeshName(int index);

private:
    std::string mesh_ = "Cube";
    int meshIndex_ = 0;
};

}  // namespace engine
