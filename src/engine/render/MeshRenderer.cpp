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

constexpr std::array<ProceduralMesh, 6> kMeshes{{
    {"Cube", {1.0f, 1.0f, 1.0f}},
    {"Sphere", {1.0f, 1.0f, 1.0f}},
    {"Capsule", {1.0f, 2.0f, 1.0f}},
    {"Cylinder", {1.0f, 2.0f, 1.0f}},
    {"Cone", {1.0f, 1.0f, 1.0f}},
    {"Plane", {10.0f, 0.0f, 10.0f}},
}};

}  // namespace

std::optional<Bounds> MeshRenderer::MeshBounds(std::string_view name) {
    for (const ProceduralMesh& mesh : kMeshes)
        if (mesh.name == name) return Bounds(Vector3::zero(), mesh.size);
    return std::nullopt;
}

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
    bounds = *meshBounds;
    BoundsChanged();
}

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::MeshRenderer) {
    type.Base<engine::Renderer>();
    type.Property("mesh", &engine::MeshRenderer::mesh, &engine::MeshRenderer::SetMesh);
}
