/*
 * Looks procedural meshes up by name in a fixed table and gives the renderer the matching local
 * bounds. SetMesh resolves the name first and leaves on a miss, so the name, index and bounds
 * change together or not at all.
 */
#include "engine/render/MeshRenderer.h"

#include <array>
#include <utility>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

struct ProceduralMesh {
    std::string_view name;
    Vector3 size;
};

// Full sizes, not half sizes. The position in this table is the mesh index, and "Cube" must stay
// first because a new renderer starts with that name and index 0.
constexpr std::array<ProceduralMesh, MeshRenderer::kMeshCount> kMeshes{{
    {"Cube", {1.0f, 1.0f, 1.0f}},
    {"Sphere", {1.0f, 1.0f, 1.0f}},
    {"Capsule", {1.0f, 2.0f, 1.0f}},
    {"Cylinder", {1.0f, 2.0f, 1.0f}},
    {"Cone", {1.0f, 1.0f, 1.0f}},
    {"Plane", {10.0f, 0.0f, 10.0f}},
}};

/// Index of the procedural mesh called `name` in kMeshes, or -1.
int MeshIndexOf(std::string_view name) {
    for (std::size_t i = 0; i < kMeshes.size(); ++i)
        if (kMeshes[i].name == name) return static_cast<int>(i);
    return -1;
}

}  // namespace

std::optional<Bounds> MeshRenderer::MeshBounds(std::string_view name) {
    const int index = MeshIndexOf(name);
    if (index < 0) return std::nullopt;
    return Bounds(Vector3::zero(), kMeshes[static_cast<std::size_t>(index)].size);
}

// A negative index turns into a huge unsigned value, so at() throws std::out_of_range for it just
// as for one past the end.
std::string_view MeshRenderer::MeshName(int index) { return kMeshes.at(static_cast<std::size_t>(index)).name; }

void MeshRenderer::SetMesh(const std::string& name) {
    const std::optional<Bounds> meshBounds = MeshBounds(name);
    if (!meshBounds) {
        Log::Error(
            Log::Format("MeshRenderer on \"{0}\": no procedural mesh \"{1}\" (Cube, Sphere, Capsule, Cylinder, "
                        "Cone or Plane); keeping \"{2}\"",
                        this->name(), name, mesh_));
        return;
    }
    mesh_ = name;
    meshIndex_ = MeshIndexOf(name);
    bounds = *meshBounds;
    // Without this the visibility pass would keep testing the old world box until the object next
    // moved.
    BoundsChanged();
}

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::MeshRenderer) {
    type.Base<engine::Renderer>();
    type.Property("mesh", &engine::MeshRenderer::mesh, &engine::MeshRenderer::SetMesh);
}
