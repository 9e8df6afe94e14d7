#include "engine/render/MeshLibrary.h"

#include <array>
#include <cmath>
#include <numbers>
#include <span>
#include <string_view>

#include "engine/render/MeshRenderer.h"

namespace engine {
namespace {

/// Segments around the round meshes, and rings from pole to pole of the sphere.
constexpr int kSegments = 24;
constexpr int kSphereRings = 12;

/// A point of a profile turned around the y axis: distance from the axis, height, and the normal in
/// the (radial, y) plane.
struct ProfilePoint {
    float radius, y, normalRadial, normalY;
};

void AddTriangle(MeshData& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const Vector3 pa = mesh.vertices[a].position, pb = mesh.vertices[b].position, pc = mesh.vertices[c].position;
    const Vector3 face = Vector3::Cross(pb - pa, pc - pa);
    if (face.sqrMagnitude() < 1e-12f) return;  // a sliver at a pole
    const Vector3 shading = mesh.vertices[a].normal + mesh.vertices[b].normal + mesh.vertices[c].normal;
    if (Vector3::Dot(face, shading) < 0.0f) std::swap(b, c);
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

std::uint32_t AddVertex(MeshData& mesh, Vector3 position, Vector3 normal) {
    mesh.vertices.push_back({position, normal.normalized()});
    return static_cast<std::uint32_t>(mesh.vertices.size() - 1);
}

/// Turns `profile` (bottom to top) once around the y axis, normals shared around it.
void AddRevolution(MeshData& mesh, std::span<const ProfilePoint> profile) {
    const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    for (const ProfilePoint& point : profile) {
        for (int s = 0; s <= kSegments; ++s) {
            const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(s) / kSegments;
            const float c = std::cos(angle), n = std::sin(angle);
            AddVertex(mesh, {point.radius * c, point.y, point.radius * n},
                      {point.normalRadial * c, point.normalY, point.normalRadial * n});
        }
    }
    constexpr std::uint32_t kRow = kSegments + 1;
    for (std::uint32_t ring = 0; ring + 1 < profile.size(); ++ring) {
        for (std::uint32_t s = 0; s < kSegments; ++s) {
            const std::uint32_t a = first + ring * kRow + s, b = a + 1, c = a + kRow, d = c + 1;
            AddTriangle(mesh, a, b, d);
            AddTriangle(mesh, a, d, c);
        }
    }
}

/// A flat disc at height `y`, facing up (`facing` = 1) or down (−1).
void AddCap(MeshData& mesh, float y, float radius, float facing) {
    const Vector3 normal{0.0f, facing, 0.0f};
    const std::uint32_t centre = AddVertex(mesh, {0.0f, y, 0.0f}, normal);
    for (int s = 0; s <= kSegments; ++s) {
        const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(s) / kSegments;
        AddVertex(mesh, {radius * std::cos(angle), y, radius * std::sin(angle)}, normal);
    }
    for (std::uint32_t s = 0; s < kSegments; ++s) AddTriangle(mesh, centre, centre + 1 + s, centre + 2 + s);
}

/// A quarter circle of radius 0.5 around height `centreY`, from the equator up (`towards` = 1) or
/// down (−1), appended to `profile` in bottom-to-top order.
template <class Out>
void AddArc(Out& profile, float centreY, float towards, int steps, bool fromPole) {
    for (int i = 0; i <= steps; ++i) {
        const int k = fromPole ? steps - i : i;
        const float angle = 0.5f * std::numbers::pi_v<float> * static_cast<float>(k) / static_cast<float>(steps);
        const float r = std::cos(angle), y = std::sin(angle) * towards;
        profile.push_back({0.5f * r, centreY + 0.5f * y, r, y});
    }
}

MeshData Cube() {
    MeshData mesh;
    const std::array<Vector3, 6> normals{Vector3::right(), Vector3::left(), Vector3::up(),
                                         Vector3::down(), Vector3::forward(), Vector3::back()};
    for (const Vector3& n : normals) {
        // Two axes across the face, so its corners are n/2 ± u/2 ± v/2.
        const Vector3 u = std::abs(n.y) > 0.5f ? Vector3::right() : Vector3::up();
        const Vector3 v = Vector3::Cross(n, u);
        const Vector3 centre = n * 0.5f;
        const std::uint32_t a = AddVertex(mesh, centre - u * 0.5f - v * 0.5f, n);
        const std::uint32_t b = AddVertex(mesh, centre + u * 0.5f - v * 0.5f, n);
        const std::uint32_t c = AddVertex(mesh, centre + u * 0.5f + v * 0.5f, n);
        const std::uint32_t d = AddVertex(mesh, centre - u * 0.5f + v * 0.5f, n);
        AddTriangle(mesh, a, b, c);
        AddTriangle(mesh, a, c, d);
    }
    return mesh;
}

MeshData Sphere() {
    std::vector<ProfilePoint> profile;
    AddArc(profile, 0.0f, -1.0f, kSphereRings / 2, true);
    profile.pop_back();  // the equator comes again from the upper arc
    AddArc(profile, 0.0f, 1.0f, kSphereRings / 2, false);
    MeshData mesh;
    AddRevolution(mesh, profile);
    return mesh;
}

MeshData Capsule() {
    std::vector<ProfilePoint> profile;
    AddArc(profile, -0.5f, -1.0f, kSphereRings / 2, true);
    AddArc(profile, 0.5f, 1.0f, kSphereRings / 2, false);
    MeshData mesh;
    AddRevolution(mesh, profile);
    return mesh;
}

MeshData Cylinder() {
    MeshData mesh;
    const std::array<ProfilePoint, 2> side{{{0.5f, -1.0f, 1.0f, 0.0f}, {0.5f, 1.0f, 1.0f, 0.0f}}};
    AddRevolution(mesh, side);
    AddCap(mesh, 1.0f, 0.5f, 1.0f);
    AddCap(mesh, -1.0f, 0.5f, -1.0f);
    return mesh;
}

MeshData Cone() {
    MeshData mesh;
    // The side leans in by 0.5 over a height of 1: its normal is (1, 0.5) normalised.
    const float length = std::sqrt(1.25f);
    const float nr = 1.0f / length, ny = 0.5f / length;
    const std::array<ProfilePoint, 2> side{{{0.5f, -0.5f, nr, ny}, {0.0f, 0.5f, nr, ny}}};
    AddRevolution(mesh, side);
    AddCap(mesh, -0.5f, 0.5f, -1.0f);
    return mesh;
}

MeshData Plane() {
    MeshData mesh;
    const Vector3 up = Vector3::up();
    const std::uint32_t a = AddVertex(mesh, {-5.0f, 0.0f, -5.0f}, up);
    const std::uint32_t b = AddVertex(mesh, {5.0f, 0.0f, -5.0f}, up);
    const std::uint32_t c = AddVertex(mesh, {5.0f, 0.0f, 5.0f}, up);
    const std::uint32_t d = AddVertex(mesh, {-5.0f, 0.0f, 5.0f}, up);
    AddTriangle(mesh, a, b, c);
    AddTriangle(mesh, a, c, d);
    return mesh;
}

MeshData Build(std::string_view name) {
    if (name == "Cube") return Cube();
    if (name == "Sphere") return Sphere();
    if (name == "Capsule") return Capsule();
    if (name == "Cylinder") return Cylinder();
    if (name == "Cone") return Cone();
    return Plane();
}

}  // namespace

const MeshData& MeshLibrary::Get(int meshIndex) {
    static const std::array<MeshData, MeshRenderer::kMeshCount> meshes = [] {
        std::array<MeshData, MeshRenderer::kMeshCount> built;
        for (int i = 0; i < MeshRenderer::kMeshCount; ++i) built[static_cast<std::size_t>(i)] = Build(MeshRenderer::MeshName(i));
        return built;
    }();
    return meshes.at(static_cast<std::size_t>(meshIndex));
}

}  // namespace engine
